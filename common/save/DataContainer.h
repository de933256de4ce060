#pragma once
// Every saved record of the program, one per class, in memory, each mirrored
// to its own file `Saves/<class name>.sav` in the data folder.
//
//   container.RegisterSaveable(std::make_unique<UserInventory>())
//            .RegisterSaveable(std::make_unique<UserData>());  // loads or creates each file
//   container.GetData<UserData>().Level = 3;                    // in memory
//   container.Save();                                            // every file, rewritten
//
// Loading may replace the registered instance by one read from the file:
// fetch the record with GetData each time instead of keeping it. Files are
// replaced atomically (AtomicFile), so a crash leaves the old file or the new.
// A file that cannot be read (empty, cut short, not JSON, a wrong type tag, a
// member of the wrong type or out of range, not a regular file) is never
// fatal and never overwritten: it is kept as `<name>.sav.corrupt` (numbered
// when taken), logged, and the record starts from its defaults in a fresh
// file. A file merely missing members leaves them at their zero values.
// Main thread only.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "common/save/RecordClass.h"
#include "common/save/SaveableBase.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::SaveSystem {

class DataContainer {
public:
    static constexpr std::string_view FileExtension = ".sav";
    static constexpr std::string_view kSavesFolder = "Saves";
    // Larger files are taken as damaged; records are a few hundred bytes.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxNesting = 128;

    using Inject = engine::di::Inject<std::filesystem::path>;
    // `dataFolder`: the per-installation data folder; the files go in its Saves folder.
    explicit DataContainer(std::filesystem::path dataFolder);
    DataContainer(const DataContainer&) = delete;
    DataContainer& operator=(const DataContainer&) = delete;

    static std::filesystem::path SaveLocationIn(const std::filesystem::path& dataFolder) {
        return dataFolder / kSavesFolder;
    }
    const std::filesystem::path& SaveLocation() const { return saveLocation_; }

    // Throws "<class> already exist in container." when T is registered.
    template <class T>
    DataContainer& RegisterSaveable(std::unique_ptr<T> saveable) {
        static_assert(std::is_base_of_v<SaveableBase, T>);
        if (Find(typeid(T)))
            throw std::logic_error(QualifiedName<T>() + " already exist in container.");
        classes_.Add(saveable->Class());
        records_.push_back({typeid(T), GetContainerName<T>(), std::move(saveable)});
        Load(records_.back());
        return *this;
    }
    // A record class that files may name without one of its records being registered.
    template <class T>
    void AddRecordClass() {
        classes_.Add(RecordClass::Of<T>());
    }

    // Reads every record from its file again, in registration order.
    void LoadAll();
    // Writes every record to its file; false (logged) when a file was not written.
    bool Save();

    template <class T>
    bool IsRegistered() const {
        return Find(typeid(T)) != nullptr;
    }
    // Throws "not found <class> in container" when T is not registered.
    template <class T>
    T& GetData() const {
        const Record* record = Find(typeid(T));
        if (!record) throw std::logic_error("not found " + QualifiedName<T>() + " in container");
        return static_cast<T&>(*record->saveable);
    }

    template <class T>
    static std::string GetContainerName() {
        return SimpleName(QualifiedName<T>());
    }
    template <class T>
    std::filesystem::path GetContainerPath() const {
        return PathOf(GetContainerName<T>());
    }

private:
    struct Record {
        std::type_index key;
        std::string name;
        std::unique_ptr<SaveableBase> saveable;
        // An unreadable file that could not be moved aside: writing would destroy it.
        bool unreadableFileInPlace = false;
    };

    const Record* Find(std::type_index key) const;
    std::filesystem::path PathOf(const std::string& name) const;
    void Load(Record& record);
    std::unique_ptr<SaveableBase> Read(const Record& record, const std::string& text,
                                       std::string& error) const;
    bool Write(Record& record);

    std::filesystem::path saveLocation_;
    RecordClasses classes_;
    std::vector<Record> records_;
};

}  // namespace QuillonCommon::SaveSystem
