#pragma once
// The base of every saved record, and SaveRecord, the one base a record
// class derives from to be saved:
//
//   class UserData final : public SaveRecord<UserData> {...};          // SaveFields.h
//   class GuestData final : public SaveRecord<GuestData, UserData> {...};  // a derived record
//
// A record is made empty (the language's zero values) and gets its first-run
// values only from InitDefaultData, which the container calls when it makes a
// new file. SaveRecord writes and reads the members its class lists.
#include <memory>
#include <string>

#include "common/save/RecordClass.h"
#include "common/save/SaveFields.h"

namespace QuillonCommon::SaveSystem {

class SaveableBase {
public:
    virtual ~SaveableBase() = default;

    virtual void InitDefaultData() {}

    // The record as a save file's text: indented JSON with type tags.
    std::string SerializeData() const;

    // Written by SaveRecord: the record's class, and its members to and from JSON.
    virtual const RecordClass& Class() const = 0;
    virtual SavedJson WriteSaved() const = 0;
    virtual void ReadSaved(const ReadJson& object, SaveReader& reader) = 0;

protected:
    SaveableBase() = default;
    SaveableBase(const SaveableBase&) = default;
    SaveableBase& operator=(const SaveableBase&) = default;
};

template <class Self, class Base = SaveableBase>
class SaveRecord : public Base {
    static_assert(std::is_base_of_v<SaveableBase, Base>, "a record derives from a record");

public:
    using SavedBase = Base;

    const RecordClass& Class() const override { return RecordClass::Of<Self>(); }
    SavedJson WriteSaved() const override {
        return WriteSavedObject(static_cast<const Self&>(*this));
    }
    void ReadSaved(const ReadJson& object, SaveReader& reader) override {
        ReadSavedMembers(object, static_cast<Self&>(*this), reader);
    }
};

template <class T>
const RecordClass& RecordClass::Of() {
    static const RecordClass recordClass = [] {
        std::vector<const RecordClass*> bases;
        using Base = typename T::SavedBase;
        if constexpr (!std::is_same_v<Base, SaveableBase>) {
            const RecordClass& base = Of<Base>();
            bases.push_back(&base);
            bases.insert(bases.end(), base.bases.begin(), base.bases.end());
        }
        return RecordClass{typeid(T), QualifiedName<T>(), ClassTagOf<T>(), std::move(bases),
                           [] { return std::unique_ptr<SaveableBase>(std::make_unique<T>()); }};
    }();
    return recordClass;
}

}  // namespace QuillonCommon::SaveSystem
