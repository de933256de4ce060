/*
 * Keeps one JSON object in memory and lays typed getters and setters over it. The constructor
 * loads the file once; after that the getters, setters and deletes touch only values_, and Save
 * alone writes it back. A load that fails leaves values_ an empty object and tries to move the bad
 * file away. If that move fails too, unreadableFileInPlace_ carries the fact over to Save, which
 * has to clear the path before it may write.
 */
#include "engine/platform/Preferences.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFile.h"

namespace engine {

namespace fs = std::filesystem;

Preferences::Preferences(const fs::path& folder) : file_(folder / kFileName) {
    Load();
}

void Preferences::Load() {
    std::string error;
    const std::optional<std::string> text = DataFile::Read(file_, kMaxFileBytes, error);
    // No text and no error stands for a missing file: the store stays empty and nothing is logged.
    if (!text && error.empty()) return;
    if (text) {
        // Depth is measured on the raw text, before a tree is built from it. When it is too deep,
        // parsed stays null, fails the is_object test and ends in the error branch.
        const bool tooDeep = DataFile::NestedDeeperThan(*text, kMaxNesting);
        nlohmann::json parsed;
        if (!tooDeep) parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            values_ = std::move(parsed);
            return;
        }
        // Tested first because the unparsed null is not a discarded value and would be reported as
        // "not a JSON object".
        if (tooDeep)
            error = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        else
            error = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
    }
    Log::Error("Preferences file {} is unreadable ({}); starting with empty preferences",
               file_.string(), error);
    unreadableFileInPlace_ = !MoveCorruptFileAside();
}

bool Preferences::MoveCorruptFileAside() {
    return DataFile::MoveAside(file_, "preferences file").has_value();
}

// The pointer leads into values_, so it must not be kept across DeleteKey for that key or across
// DeleteAll.
const nlohmann::json* Preferences::Find(std::string_view key) const {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    // Stored as a signed number, but the parser reads a non-negative one back as unsigned: 40
    // changes kind after a reload, which is why GetInt handles both.
    values_[std::string(key)] = int64_t{value};
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // A hand-edited file may hold integers that do not fit.
    if (v->is_number_unsigned()) {
        // 3000000000 arrives here, exceeds INT_MAX (2147483647) and gives the default instead of
        // wrapping to a negative number.
        const auto u = v->get<uint64_t>();
        return u <= uint64_t{INT_MAX} ? static_cast<int>(u) : defaultValue;
    }
    const auto i = v->get<int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON would store it as null and the value would come back as the default.
        Log::Error("Preference {} not set: {} is not a finite number", key, value);
        return;
    }
    // A double is written with its fraction, 40 as 40.0, so it parses as a float again and
    // GetFloat accepts it.
    values_[std::string(key)] = double{value};
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_float()) return defaultValue;
    const auto d = v->get<double>();
    // A double beyond FLT_MAX, such as 1e300, has no defined conversion to float, so the range is
    // tested before the cast.
    return std::abs(d) <= double{FLT_MAX} ? static_cast<float>(d) : defaultValue;
}

bool Preferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
}

void Preferences::DeleteAll() {
    values_ = nlohmann::json::object();
}

bool Preferences::Save() {
    if (unreadableFileInPlace_) {
        std::error_code ec;
        // The move is tried again at each save until it succeeds or the file is gone.
        // symlink_status looks at the link itself, so a dangling link still counts as being in
        // place.
        if (fs::exists(fs::symlink_status(file_, ec)) && !MoveCorruptFileAside()) {
            Log::Error("Preferences not saved: {} would overwrite the unreadable file",
                       file_.string());
            return false;
        }
        unreadableFileInPlace_ = false;
    }
    // Invalid UTF-8 in a string would make the writer throw; it is stored as U+FFFD instead.
    const std::string text =
        values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (AtomicFile::Write(file_, text)) return true;
    Log::Error("Preferences not saved to {}", file_.string());
    return false;
}

}  // namespace engine
