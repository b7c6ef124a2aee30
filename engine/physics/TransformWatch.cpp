#include "engine/physics/TransformWatch.h"

#include "engine/scene/Transform.h"

namespace eng {

void TransformWatch::Push(const Level& level) {
    if (_count < kInline) _inline[_count++] = level;
    else _deeper.push_back(level);
}

void TransformWatch::Refresh(const Transform& transform, bool marked) {
    Invalidate();
    for (const Transform* t = &transform; t; t = t->Parent()) {
        Push({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale(), t->Version()});
        if (marked) t->MarkWatched();
    }
}

bool TransformWatch::Changed(const Transform& transform) const {
    // Unwritten levels up from the object are still its chain (a new parent counts as a
    // write), so the first level that was written is alive and the values decide from there.
    const size_t levels = Size();
    if (levels > 0 && At(0).transform == &transform) {
        bool written = false;
        for (size_t i = 0; i < levels; ++i)
            if (const Level& level = At(i); level.transform->Version() != level.version) {
                written = true;
                break;
            }
        if (!written) return false;
    }
    const Transform* t = &transform;
    for (size_t i = 0; i < levels; ++i) {
        const Level& level = At(i);
        if (t != level.transform || t->LocalPosition() != level.position || t->LocalRotation() != level.rotation ||
            t->LocalScale() != level.scale)
            return true;
        t = t->Parent();
    }
    // A new parent above the old root also moves it.
    return levels == 0 || t != nullptr;
}

} // namespace eng
