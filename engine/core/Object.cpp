/*
 * Gives each object an id from a shared slot table and resolves ids back to objects. Freed slots
 * are reused, last freed first, and the generation in the id tells the old occupant from the new.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// Main thread only, like everything the engine owns.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // index 0 is never used
    return slots;
}

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (free.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = free.back();
        free.pop_back();
    }
    Slot& slot = slots[index];
    // Slot 5 gives id {5, 1} on first use and {5, 2} on the next, so the old id no longer matches.
    slot.generation += 1;
    slot.object = this;
    id_ = {index, slot.generation};
}

Object::~Object() { Retire(); }

void Object::Retire() {
    // Generation 0 marks a retired object, so the destructor's call after an owner's does not free
    // the slot twice.
    if (id_.generation == 0) return;
    auto& slots = Slots();
    slots[id_.index].object = nullptr;
    FreeSlots().push_back(id_.index);
    id_.generation = 0;
}

Object* Object::Find(ObjectId id) {
    if (id.generation == 0) return nullptr;
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
