#include "engine/physics/TransformWatch.h"

#include "engine/scene/Transform.h"

namespace eng {

void TransformWatch::Refresh(const Transform& transform) {
    _levels.clear();
    for (const Transform* t = &transform; t; t = t->Parent())
        _levels.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
}

bool TransformWatch::Changed(const Transform& transform) const {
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
