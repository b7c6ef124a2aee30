/*
 * Stores a hinge's settings and registers it with PhysicsWorld, which builds the constraint once
 * the bodies are in the world. Each accepted change drops the stored frame.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
    PhysicsWorld::Main().Remove(*this);
}

void HingeJoint::OnEnable() {
    PhysicsWorld::Main().Add(*this);
}

void HingeJoint::OnDisable() {
    PhysicsWorld::Main().Remove(*this);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    // Without a stored frame, the next build takes the current placement of the two bodies as the
    // one to keep.
    _frameInConnected.reset();
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
}

void HingeJoint::SetAnchor(glm::vec3 anchor) {
    _anchor = anchor;
    _frameInConnected.reset();
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
}

void HingeJoint::SetAxis(glm::vec3 axis) {
    // Written as a negated test so that NaN is refused too; the axis is normalized later.
    if (!(glm::dot(axis, axis) > 1e-12f)) {
        Log::Warning("@HingeJoint->SetAxis " + Name() + ": a zero axis, keeping the old one");
        return;
    }
    _axis = axis;
    _frameInConnected.reset();
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
}

} // namespace eng
