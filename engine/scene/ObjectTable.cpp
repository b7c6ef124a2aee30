/*
 * Hands out handles made of a slot index and a generation, and finds objects by them. Destruction
 * has two stages: Invalidate empties the slot and raises its generation, then Release puts the
 * index on the free list for Add to reuse. One shared state holds the slots, the free list and the
 * counters.
 */
#include "engine/scene/ObjectTable.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct State {
    // Slot 0 is occupied from the start with generation 0, so the null id matches it and reads a
    // null object.
    std::vector<Slot> slots{Slot{nullptr, 0}};
    std::vector<uint32_t> free;
    size_t live = 0;
    uint64_t added = 0;
};

// Never destroyed: objects held by other statics may be freed during exit, after this
// table would otherwise be gone.
State& S() {
    static State* state = new State;
    return *state;
}

} // namespace

ObjectId ObjectTable::Add(Object* object) {
    State& s = S();
    uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back(Slot{});
    }
    s.slots[index].object = object;
    ++s.live;
    ++s.added;
    return ObjectId{index, s.slots[index].generation};
}

void ObjectTable::Invalidate(ObjectId id) {
    State& s = S();
    if (id.index == 0 || id.index >= s.slots.size()) return;
    Slot& slot = s.slots[id.index];
    if (slot.generation != id.generation || !slot.object) return;
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1; // 0 would match the null id
    --s.live;
}

void ObjectTable::Release(uint32_t index) {
    State& s = S();
    if (index == 0 || index >= s.slots.size()) return;
    Slot& slot = s.slots[index];
    // Still set only if Invalidate did not run first; the generation then moves here, so it moves
    // once per object either way. After handle {5, 1} is released, the next Add to slot 5 returns
    // {5, 2}.
    if (slot.object) {
        slot.object = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        --s.live;
    }
    s.free.push_back(index);
}

Object* ObjectTable::Get(ObjectId id) {
    const State& s = S();
    if (id.index >= s.slots.size()) return nullptr;
    const Slot& slot = s.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectTable::LiveCount() {
    return S().live;
}

uint64_t ObjectTable::AddedCount() {
    return S().added;
}

} // namespace eng
