#pragma once
// The slot table behind weak handles: every scene object and component holds one slot, and a
// handle is (slot, generation). A slot's generation moves on when its object is destroyed, so
// an old handle reads as null instead of reaching freed memory, even after the slot is reused.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace eng {

class Object;

struct ObjectId {
    uint32_t index = 0; // slot 0 is never used: a zero id is the null id
    uint32_t generation = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
};

class ObjectTable {
public:
    static ObjectId Add(Object* object);
    // Handles to `id` read null from now on; the slot stays taken until Release.
    static void Invalidate(ObjectId id);
    // The object is gone: the slot may be given to a new object.
    static void Release(uint32_t index);
    static Object* Get(ObjectId id);
    // Objects whose handles still read non-null.
    static size_t LiveCount();
    // Objects and components made since the process started; benchmarks tell quiet frames by it.
    static uint64_t AddedCount();
};

} // namespace eng

template <> struct std::hash<eng::ObjectId> {
    size_t operator()(eng::ObjectId id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
    }
};
