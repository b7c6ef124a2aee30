/*
 * Converts between local and world space by recursing through the parents, with nothing cached: a
 * world getter climbs to the root on every call. World setters turn the value into the parent's
 * space, store it as the local one and call Written, so that watchers of the version notice.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/MotionInterpolation.h"

namespace eng {
namespace {

// A zero scale flattens its axis and cannot be undone, so that coordinate comes back as 0 rather
// than infinity or NaN.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}

} // namespace

Transform::~Transform() {
    if (_motionSlot >= 0) MotionInterpolation::Main().Untrack(*this);
}

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    // The order is scale, rotate, move. With scale 2, no rotation and position (1, 0, 0), the
    // point (3, 0, 0) becomes (7, 0, 0) in the parent.
    const glm::vec3 inParent = _localPosition + _localRotation * (_localScale * localPoint);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    const Transform* parent = Parent();
    // Undoes TransformPoint in reverse: the outermost parent first, then this object's move,
    // rotation and scale.
    const glm::vec3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    const glm::vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    return unrotated *
           glm::vec3(SafeInverse(_localScale.x), SafeInverse(_localScale.y), SafeInverse(_localScale.z));
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    Written();
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    // Normalizing keeps rounding errors from building up over repeated writes. Without a parent
    // the rotation is stored as given.
    _localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
    Written();
}

// Each setter calls Written, so the version rises by two.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

} // namespace eng
