#include "engine/physics/TransformWatch.h"

#include "engine/scene/Transform.h"

namespace eng {

void TransformWatch::Refresh(const Transform& transform, bool marked) {
    _levels.clear();
    for (const Transform* t = &transform; t; t = t->Parent()) {
        _levels.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale(), t->Version()});
        if (marked) t->MarkWatched();
    }
}

bool TransformWatch::Changed(const Transform& transform) const {
    // Unwritten levels up from the object are still its chain (a new parent counts as a
    // write), so the first level that was written is alive and the values decide from there.
    if (!_levels.empty() && _levels.front().transform == &transform) {
        bool written = false;
        for (const Level& level : _levels)
            if (level.transform->Version() != level.version) {
                written = true;
                break;
            }
        if (!written) return false;
    }
    const Transform* t = &transform;
    for (const Level& level : _levels) {
        if (t != level.transform || t->LocalPosition() != level.position || t->LocalRotation() != level.rotation ||
            t->LocalScale() != level.scale)
            return true;
        t = t->Parent();
    }
    // A new parent above the old root also moves it.
    return _levels.empty() || t != nullptr;
}

} // namespace eng
