/*
 * Walks a class and then its bases, both to test kinship and to index their tags for lookup.
 */
#include "common/save/RecordClass.h"

namespace QuillonCommon::SaveSystem {

bool RecordClass::IsA(std::type_index other) const {
    bool found = false;
    ForEachInLine([&](const RecordClass& c) { found = found || c.type == other; });
    return found;
}

void RecordClasses::Add(const RecordClass& recordClass) {
    // emplace keeps an existing entry, so a base shared by two records can be added twice.
    recordClass.ForEachInLine([this](const RecordClass& c) { byTag_.emplace(c.tag, &c); });
}

const RecordClass* RecordClasses::Find(std::string_view tag) const {
    const auto it = byTag_.find(std::string(tag));
    return it == byTag_.end() ? nullptr : it->second;
}

}  // namespace QuillonCommon::SaveSystem
