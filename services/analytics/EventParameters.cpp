/*
 * Keeps parameters in a vector searched from the front, which holds each key once.
 */
#include "services/analytics/EventParameters.h"

namespace Integration::Scripts::Analytics {

// Goes through Set, so a repeated key keeps its first place and its last value: a=1, b=2, a=3
// gives a=3, b=2.
EventParameters::EventParameters(std::initializer_list<sdk::EventParam> entries) {
    for (const sdk::EventParam& entry : entries) Set(entry.name, entry.value);
}

void EventParameters::Set(std::string_view key, ParameterValue value) {
    for (sdk::EventParam& entry : entries_)
        if (entry.name == key) {
            entry.value = std::move(value);
            return;
        }
    entries_.push_back({std::string(key), std::move(value)});
}

// Null means the key is absent. The pointer leads into the vector, so a later Set that appends may
// invalidate it.
const ParameterValue* EventParameters::Find(std::string_view key) const {
    for (const sdk::EventParam& entry : entries_)
        if (entry.name == key) return &entry.value;
    return nullptr;
}

}  // namespace Integration::Scripts::Analytics
