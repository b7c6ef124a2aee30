#pragma once
// A weak reference to a scene object or component: eight bytes, copied and compared freely,
// and null once the target is destroyed. Keep these across frames, never raw pointers.
//
//   eng::Handle<eng::GameObject> racer = go;
//   if (auto* r = racer.Get()) r->SetActive(false);   // absent: skip
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/scene/Object.h"

namespace eng {

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : _id(other.Id()) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Get(_id)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    void Reset() { _id = {}; }
    ObjectId Id() const { return _id; }

    // Identity: two handles to the same object stay equal after it is destroyed. Test
    // liveness with `if (h)` or `h == nullptr`.
    template <class U> bool operator==(const Handle<U>& other) const { return _id == other.Id(); }
    bool operator==(std::nullptr_t) const { return IsNull(); }

private:
    ObjectId _id;
};

// The handle as one of a derived type, or null when the target is not one.
template <class T, class U> Handle<T> HandleCast(const Handle<U>& handle) {
    return Handle<T>(dynamic_cast<T*>(handle.Get()));
}

} // namespace eng

template <class T> struct std::hash<eng::Handle<T>> {
    size_t operator()(const eng::Handle<T>& h) const noexcept { return std::hash<eng::ObjectId>()(h.Id()); }
};
