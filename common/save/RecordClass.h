#pragma once
// What the save container knows of a record class without knowing its
// contents: its type tag, names, the record classes it derives from, and how
// to make an empty record of it. RecordClasses resolves the tags read from
// files to these, among the classes the container has met.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace QuillonCommon::SaveSystem {

class SaveableBase;

struct RecordClass {
    std::type_index type;
    std::string qualifiedName;
    std::string tag;
    std::vector<const RecordClass*> bases;  // nearest first, SaveableBase not included
    std::unique_ptr<SaveableBase> (*make)();

    // Whether a record of this class is a `other` (the class itself or one it derives from).
    bool IsA(std::type_index other) const;
    // Itself, then its bases.
    template <class F>
    void ForEachInLine(F&& f) const {
        f(*this);
        for (const RecordClass* base : bases) f(*base);
    }

    template <class T>
    static const RecordClass& Of();
};

class RecordClasses {
public:
    // Adds the class and every record class it derives from.
    void Add(const RecordClass& recordClass);
    const RecordClass* Find(std::string_view tag) const;

private:
    std::unordered_map<std::string, const RecordClass*> byTag_;
};

}  // namespace QuillonCommon::SaveSystem
