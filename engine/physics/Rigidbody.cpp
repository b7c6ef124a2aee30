/*
 * Wraps one Bullet body whose settings live in plain fields here. The setters store a value and,
 * once the body exists, push the settings into it through ApplyProperties; a body not made yet
 * picks them up in Body(), which builds it on first use. Enabling and disabling add it to and
 * remove it from the physics world. Velocities and forces go straight to Bullet, while positions
 * are shared with the object's transform, whichever was written last being the one that counts.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/MotionInterpolation.h"

namespace eng {
namespace {

btVector3 FactorOf(unsigned constraints, unsigned x, unsigned y, unsigned z) {
    // A set bit gives 0, which blocks the axis, a clear one 1: constraints 5 (X and Z frozen) with
    // the position bits gives (0, 1, 0).
    return btVector3(constraints & x ? 0 : 1, constraints & y ? 0 : 1, constraints & z ? 0 : 1);
}

} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The body leaves the world while it still exists. The members go after this, _body before the
    // _shape it points at, because _shape is declared first.
    PhysicsWorld::Main().Remove(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Main().Add(*this);
    MotionInterpolation::Main().Track(GetTransform());
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Main().Remove(*this);
}

// Const getters call this too, hence the mutable members: even reading a velocity can create the
// body.
btRigidBody& Rigidbody::Body() const {
    if (!_body) {
        _shape = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _shape.get());
        _body = std::make_unique<btRigidBody>(info);
        _body->setUserPointer(const_cast<Rigidbody*>(this));
        _body->setUserIndex(PhysicsWorld::kBodyUserIndex);
        const Transform& t = GetTransform();
        _body->setWorldTransform(ToBt(t.Position(), t.Rotation()));
        // setWorldTransform leaves the interpolation transform alone; without this it would still
        // be the identity, and the body would seem to have jumped from the origin.
        _body->setInterpolationWorldTransform(_body->getWorldTransform());
        // _body is set by now, so the Body() call inside ApplyProperties returns at once instead
        // of recursing.
        ApplyProperties(PhysicsWorld::Main().Gravity());
    }
    return *_body;
}

// Writes all settings at once, so it can be repeated after any change. The activation state is
// forced because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION.
void Rigidbody::ApplyProperties(glm::vec3 worldGravity) const {
    btRigidBody& body = Body();
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (_isKinematic) {
        // Mass 0 makes Bullet mark the body static; the flags built on the next line, from the
        // copy taken earlier, drop that mark again.
        body.setMassProps(0, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Without child shapes the inertia stays zero, which Bullet turns into an inverse inertia
        // of zero: torques cannot turn the body until this runs again with shapes.
        if (_shape->getNumChildShapes() > 0) _shape->calculateLocalInertia(_mass, inertia);
        body.setMassProps(_mass, inertia);
        // Read again, since setMassProps clears the static flag for a nonzero mass and the earlier
        // copy could bring it back.
        flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    // Otherwise Bullet's world would put its own gravity on the body when it is added, undoing
    // _useGravity.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // After the mass: Bullet keeps gravity as a force.
    body.setGravity(_useGravity && !_isKinematic ? ToBt(worldGravity) : btVector3(0, 0, 0));
    // Drag is applied by ApplyDrag: Bullet's (1 - d)^dt form loses a high drag to rounding.
    body.setDamping(0, 0);
    // Both factors act along the world's axes, however the body is turned.
    body.setLinearFactor(FactorOf(_constraints, FreezePositionX, FreezePositionY, FreezePositionZ));
    body.setAngularFactor(FactorOf(_constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ));
    // setMassProps changes only the local inertia; this derives the world one from it and the
    // current rotation.
    body.updateInertiaTensor();
    // Dynamic bodies at rest may sleep (a push, a contact with a moving body or something
    // near them going away wakes them); kinematic ones never do.
    if (_isKinematic) body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
}

void Rigidbody::ApplyDrag(float dt) const {
    if (_isKinematic || !_body) return;
    if (_drag > 0) _body->setLinearVelocity(_body->getLinearVelocity() * (1.0f / (1.0f + _drag * dt)));
    if (_angularDrag > 0)
        _body->setAngularVelocity(_body->getAngularVelocity() * (1.0f / (1.0f + _angularDrag * dt)));
}

bool Rigidbody::IsSleeping() const {
    return _body && _body->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::Velocity() const {
    return ToGlm(Body().getLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (_isKinematic) return;
    btRigidBody& body = Body();
    // A sleeping body is left out of the steps, so the new velocity would move nothing without
    // this.
    body.activate(true);
    // Bullet stores a velocity as given, so the frozen axes have to be zeroed here.
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return ToGlm(Body().getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (_isKinematic) return;
    btRigidBody& body = Body();
    body.activate(true);
    body.setAngularVelocity(ToBt(velocity) * body.getAngularFactor());
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody& body = Body();
    body.activate(true);
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
    // Bullet divides by the mass again: acceleration 3 on mass 4 is force 12, which yields 3.
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * _mass)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
        // No mass takes part, and the factor is applied by hand; Bullet applies it itself in the
        // force and impulse calls.
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
        break;
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN fails too. Zero must not pass, because Bullet reads it as
    // a static body.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("@Rigidbody->SetMass " + Name() + ": mass " + std::to_string(mass) +
                     " is not positive, keeping " + std::to_string(_mass));
        return;
    }
    _mass = mass;
    if (_body) ApplyProperties(PhysicsWorld::Main().Gravity());
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would speed the body up in ApplyDrag.
    _drag = drag < 0 ? 0 : drag;
    if (_body) ApplyProperties(PhysicsWorld::Main().Gravity());
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag < 0 ? 0 : drag;
    if (_body) ApplyProperties(PhysicsWorld::Main().Gravity());
}

void Rigidbody::SetSleepDelay(float seconds) {
    // NaN fails this as well; both ends of the range are accepted.
    if (!(seconds >= 0.0f && seconds <= kSleepDelay)) {
        Log::Warning("@Rigidbody->SetSleepDelay " + Name() + ": sleep delay " + std::to_string(seconds) +
                     " s is outside 0.." + std::to_string(kSleepDelay) + " s, keeping " + std::to_string(_sleepDelay));
        return;
    }
    _sleepDelay = seconds;
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_body) ApplyProperties(PhysicsWorld::Main().Gravity());
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Repeating the current state must not make the world add the body again.
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Kinematic bodies sit in another collision group: the world adds it again.
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
    else if (_body) ApplyProperties(PhysicsWorld::Main().Gravity());
}

void Rigidbody::SetConstraints(unsigned constraints) {
    // Bits beyond the six known ones are dropped.
    _constraints = constraints & FreezeAll;
    if (_body) {
        ApplyProperties(PhysicsWorld::Main().Gravity());
        btRigidBody& body = *_body;
        // The factors only hold back later pushes; a body already moving along a newly frozen axis
        // would keep drifting.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
}

glm::vec3 Rigidbody::Position() const {
    // A transform written since the last refresh is newer than the body, so a position just set
    // reads back before the next step.
    if (!_body || _watch.Changed(GetTransform())) return GetTransform().Position();
    return ToGlm(_body->getWorldTransform().getOrigin());
}

glm::quat Rigidbody::Rotation() const {
    if (!_body || _watch.Changed(GetTransform())) return GetTransform().Rotation();
    // Taken from Bullet's matrix, so the quaternion can come back with its sign flipped, which is
    // the same rotation.
    return ToGlm(_body->getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(glm::vec3 position) {
    if (_isKinematic) {
        // Position and rotation targets are kept apart, so either can be set alone; a later call
        // replaces the earlier target. Until the sweep, Position() still gives the old place.
        _targetPosition = position;
        return;
    }
    GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    if (_isKinematic) {
        _targetRotation = rotation;
        return;
    }
    GetTransform().SetRotation(rotation);
}

} // namespace eng
