/*
 * Stores each component's position in the component itself, so adding and removing need no search;
 * a negative index means it is not listed.
 */
#include "engine/core/TickList.h"

#include "engine/core/Component.h"

namespace engine {

void TickList::Add(Component& c) {
    int& index = c.tickSlots_[slot_];
    if (index >= 0) return;
    index = static_cast<int>(items_.size());
    items_.push_back(&c);
}

void TickList::Remove(Component& c) {
    int& index = c.tickSlots_[slot_];
    if (index < 0) return;
    items_[static_cast<size_t>(index)] = nullptr;
    index = -1;
    ++holes_;
}

// Closes holes in order: A, hole, C moves C from index 2 to 1. Entries shift, so it must not run
// during a walk.
void TickList::Compact() {
    size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->tickSlots_[slot_] = static_cast<int>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
}

}  // namespace engine
