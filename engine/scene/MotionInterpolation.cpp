/*
 * Blends the last two step poses of registered transforms into matrices for drawing. Each tracked
 * transform holds its own index into the shared list, so adding, removing and resetting must
 * change both together. A frame saves poses before each step, then records the blend fraction and
 * the transform versions, and only then builds matrices from them.
 */
#include "engine/scene/MotionInterpolation.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ProcessReset.h"
#include "engine/scene/Transform.h"

namespace eng {

MotionInterpolation& MotionInterpolation::Main() {
    // Never destroyed: transforms freed during static destruction still untrack here.
    static MotionInterpolation* main = [] {
        ProcessReset::Register(&MotionInterpolation::ResetInstance);
        return new MotionInterpolation();
    }();
    return *main;
}

void MotionInterpolation::ResetInstance() {
    MotionInterpolation& m = Main();
    // Slots are cleared along with the list: a leftover index would make Track return early and
    // RenderLocal read past the end.
    for (State& s : m._tracked) s.transform->_motionSlot = -1;
    m._tracked.clear();
    m._alpha = 1.0f;
}

void MotionInterpolation::Track(Transform& transform) {
    if (transform._motionSlot >= 0) return;
    transform._motionSlot = static_cast<int32_t>(_tracked.size());
    _tracked.push_back({&transform});
}

void MotionInterpolation::Untrack(Transform& transform) {
    const int32_t slot = transform._motionSlot;
    if (slot < 0 || slot >= static_cast<int32_t>(_tracked.size())) return;
    _tracked[slot] = _tracked.back();
    _tracked[slot].transform->_motionSlot = slot;
    _tracked.pop_back();
    // Cleared last, because when this transform is itself the final entry, the swap above has just
    // written its slot back.
    transform._motionSlot = -1;
}

bool MotionInterpolation::IsTracked(const Transform& transform) const { return transform._motionSlot >= 0; }

void MotionInterpolation::BeforeStep() {
    for (State& s : _tracked) {
        s.previousPosition = s.transform->LocalPosition();
        s.previousRotation = s.transform->LocalRotation();
        s.hasPrevious = true;
    }
}

void MotionInterpolation::AfterSteps(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (State& s : _tracked) s.versionAfterStep = s.transform->Version();
}

glm::mat4 MotionInterpolation::RenderLocal(const Transform& t) const {
    if (t._motionSlot < 0) return t.LocalMatrix();
    const State& s = _tracked[t._motionSlot];
    const glm::vec3& position = t.LocalPosition();
    // A move from x 0 to x 5 exceeds the limit of 4 and is not blended; one of exactly 4 still is.
    if (!s.hasPrevious || s.versionAfterStep != t.Version() ||
        glm::length(position - s.previousPosition) > kTeleportDistance)
        return t.LocalMatrix();
    // With x going from 2 to 3 and alpha 0.25, this gives 2.25.
    const glm::vec3 drawn = glm::mix(s.previousPosition, position, _alpha);
    const glm::quat rotation = glm::slerp(s.previousRotation, t.LocalRotation(), _alpha);
    return glm::scale(glm::translate(glm::mat4(1.0f), drawn) * glm::mat4_cast(rotation), t.LocalScale());
}

glm::mat4 MotionInterpolation::RenderMatrix(const Transform& transform) const {
    if (_tracked.empty()) return transform.LocalToWorldMatrix();
    const Transform* parent = transform.Parent();
    // Climbs to the root, so an untracked child still follows the blended pose of a tracked
    // ancestor.
    return parent ? RenderMatrix(*parent) * RenderLocal(transform) : RenderLocal(transform);
}

void MotionInterpolation::RenderPose(const Transform& transform, glm::vec3& position, glm::quat& rotation) const {
    const glm::mat4 m = RenderMatrix(transform);
    position = glm::vec3(m[3]);
    // Dividing out each axis length removes the scale, since quat_cast expects a pure rotation.
    const glm::mat3 axes(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                         glm::normalize(glm::vec3(m[2])));
    rotation = glm::quat_cast(axes);
}

} // namespace eng
