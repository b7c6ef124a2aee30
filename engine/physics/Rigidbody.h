#pragma once
// A rigid body driven by the physics world. Its colliders are the BoxColliders on its object
// and below it (down to the next Rigidbody); its origin is the object's origin. The object's
// transform is written from the body after each step; setting the transform in between
// moves the body there (a kinematic body is swept there, pushing what it meets).
// Bodies at rest may sleep; a push, a move, a moving body touching them, or scenery moved or
// taken away near them wakes them, so a racer stopped at a wall still answers a push.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/TransformWatch.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;

namespace eng {

class BoxCollider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezeRotation = 56,
    FreezePosition = 7,
    FreezeAll = 63
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    // Force and Acceleration act over the next step (Acceleration ignores the mass);
    // Impulse and VelocityChange change the velocity now.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    float Mass() const { return _mass; }
    // Not positive: logged, the mass stays as it was.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    // Resting and left out of the steps until something wakes it.
    bool IsSleeping() const;
    void SetKinematic(bool kinematic);
    unsigned Constraints() const { return _constraints; }
    void SetConstraints(unsigned constraints);
    // Seconds a dynamic body must stay still before it may sleep, and its touching bodies
    // with it: kSleepDelay unless a body should settle sooner (a rope bridge left behind).
    static constexpr float kSleepDelay = 2.0f;
    float SleepDelay() const { return _sleepDelay; }
    // Outside 0..kSleepDelay: logged, the delay stays as it was.
    void SetSleepDelay(float seconds);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // A kinematic body is swept there during the next step; a dynamic one is placed there.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    // The colliders merged into this body at the last world update, by child shape index.
    const std::vector<BoxCollider*>& Colliders() const { return _parts; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    btRigidBody& Body() const; // made on first use
    // Pushes mass, gravity, damping and constraints into the Bullet body.
    void ApplyProperties(glm::vec3 worldGravity) const;
    // Slows the body by 1 / (1 + drag * dt), before the step.
    void ApplyDrag(float dt) const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    unsigned _constraints = None;
    float _sleepDelay = kSleepDelay;

    mutable std::unique_ptr<btCompoundShape> _shape;
    mutable std::unique_ptr<btRigidBody> _body;
    std::vector<BoxCollider*> _parts;
    std::optional<glm::vec3> _targetPosition;
    std::optional<glm::quat> _targetRotation;
    TransformWatch _watch;
    bool _registered = false;
    bool _stale = false; // to be built again before the next step
    bool _inWorld = false;
};

} // namespace eng
