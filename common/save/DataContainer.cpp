/*
 * Keeps one file per record and moves the records between memory and disk. Loading takes one of
 * three paths: a missing file gives defaults that are written out, a readable file replaces the
 * object in memory, and an unreadable one is moved aside before defaults are written. When the
 * move fails, unreadableFileInPlace stays set on the record, and Write tries the move again before
 * it touches the path.
 */
#include "common/save/DataContainer.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFile.h"

namespace QuillonCommon::SaveSystem {

namespace fs = std::filesystem;

DataContainer::DataContainer(fs::path dataFolder) : saveLocation_(SaveLocationIn(dataFolder)) {}

const DataContainer::Record* DataContainer::Find(std::type_index key) const {
    for (const Record& record : records_)
        if (record.key == key) return &record;
    return nullptr;
}

fs::path DataContainer::PathOf(const std::string& name) const {
    return saveLocation_ / (name + std::string(FileExtension));
}

void DataContainer::LoadAll() {
    for (Record& record : records_) Load(record);
}

bool DataContainer::Save() {
    bool all = true;
    // Write stands to the left of && so that one failed record does not keep the later ones from
    // being written.
    for (Record& record : records_) all = Write(record) && all;
    return all;
}

void DataContainer::Load(Record& record) {
    const fs::path path = PathOf(record.name);
    std::string error;
    const std::optional<std::string> text = engine::DataFile::Read(path, kMaxFileBytes, error);
    std::error_code ec;
    // Also when a file stands where the Saves folder belongs: there is no save file to keep.
    const bool missing = !fs::exists(fs::symlink_status(path, ec));
    // No text and no error also means there is no file to keep, so defaults can be written without
    // moving anything aside.
    if (!text && (error.empty() || missing)) {
        fs::create_directories(saveLocation_, ec);
        if (ec)
            engine::Log::Error("Cannot create the save folder {}: {}", saveLocation_.string(),
                               ec.message());
        record.saveable->InitDefaultData();
        Write(record);
        return;
    }
    if (text) {
        // Read fills a separate object, so a half-read one never becomes the record. After the
        // swap, pointers to the former object no longer lead to the record's data.
        if (std::unique_ptr<SaveableBase> read = Read(record, *text, error)) {
            record.saveable = std::move(read);
            record.unreadableFileInPlace = false;
            return;
        }
    }
    engine::Log::Error("Save file {} is unreadable ({}); {} starts from its defaults",
                       path.string(), error, record.name);
    // Starts from a new object of the same class, so nothing held by the old one carries over into
    // the defaults.
    std::unique_ptr<SaveableBase> fresh = record.saveable->Class().make();
    fresh->InitDefaultData();
    record.saveable = std::move(fresh);
    // When the move fails, the defaults stay in memory only and the file on disk is left as it
    // was.
    record.unreadableFileInPlace = !engine::DataFile::MoveAside(path, "save file");
    if (!record.unreadableFileInPlace) Write(record);
}

std::unique_ptr<SaveableBase> DataContainer::Read(const Record& record, const std::string& text,
                                                  std::string& error) const {
    // Done before parsing, so text nested too deeply reaches neither the parser nor the record's
    // own reading code.
    if (engine::DataFile::NestedDeeperThan(text, kMaxNesting)) {
        error = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return nullptr;
    }
    // With exceptions off, a syntax error comes back as a discarded value. Valid JSON such as [1]
    // parses but is still refused, since a record must be an object.
    const ReadJson parsed = ReadJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
        return nullptr;
    }
    try {
        SaveReader reader(classes_);
        const RecordClass& recordClass =
            reader.ResolveClass(parsed, record.saveable->Class(), record.key);
        std::unique_ptr<SaveableBase> read = recordClass.make();
        read->ReadSaved(parsed, reader);
        return read;
    } catch (const SaveFormatError& e) {
        error = e.what();
        return nullptr;
    }
}

bool DataContainer::Write(Record& record) {
    const fs::path path = PathOf(record.name);
    if (record.unreadableFileInPlace) {
        std::error_code ec;
        // The file may have gone since it was loaded; then there is nothing to move and the flag
        // can be cleared. The link itself is tested, not its target, so a dangling link still
        // counts as present.
        if (fs::exists(fs::symlink_status(path, ec)) &&
            !engine::DataFile::MoveAside(path, "save file")) {
            engine::Log::Error("{} not saved: {} would overwrite the unreadable file", record.name,
                               path.string());
            // The flag stays set, so the next save tries the move again.
            return false;
        }
        record.unreadableFileInPlace = false;
    }
    if (engine::AtomicFile::Write(path, record.saveable->SerializeData())) return true;
    engine::Log::Error("{} not saved to {}", record.name, path.string());
    return false;
}

}  // namespace QuillonCommon::SaveSystem
