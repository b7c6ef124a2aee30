#pragma once
// The physics world: Bullet's discrete dynamics world, stepped once per fixed step of the
// frame loop (one substep, fixed solver iterations), followed by the contact callbacks.
// Same scene, same calls: bit-identical results.
//
// Each step: drop what was destroyed or disabled, rebuild the bodies whose colliders changed
// (only those: everyone else keeps their contacts and sleep),
// move bodies to transforms that were set, step, write transforms back, then find the
// trigger overlaps and new collisions that DispatchContacts will send.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class btCollisionObject;

namespace eng {

class BoxCollider;
class FrameLoop;
class HingeJoint;
class Rigidbody;

class PhysicsWorld {
public:
    static constexpr int kSolverIterations = 10;
    // Colliders closer than this count as touching.
    static constexpr float kTouchDistance = 0.005f;
    // What a Bullet object's user pointer is.
    static constexpr int kColliderUserIndex = 1;
    static constexpr int kBodyUserIndex = 2;

    static PhysicsWorld& Main();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(glm::vec3 gravity);

    // One fixed step of `dt` seconds (0 or less: nothing moves, nothing is reported).
    void Step(float dt);
    // Sends the contacts found by the last step to both objects.
    void DispatchContacts();
    // A fresh Bullet world with default gravity and no contact history; live components
    // join it again at the next step.
    void Reset();
    // Hooks the main world into the loop's physics step and contact dispatch.
    static void Install(FrameLoop& loop);

    // Bullet objects in the world (bodies, static colliders, triggers); for tests and tools.
    int CollisionObjectCount() const;
    int ConstraintCount() const;
    // Steps the two colliders have touched without a break (0: not touching); for tests and tools.
    int ContactAge(const BoxCollider& a, const BoxCollider& b) const;

    // Components report themselves here while they run.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    void Add(HingeJoint& joint);
    void Remove(HingeJoint& joint);
    // The object is built again before the next step.
    void MarkDirty(Rigidbody& body);
    void MarkDirty(BoxCollider& collider);
    void MarkDirty(HingeJoint& joint);

private:
    struct Config;
    struct Bullet;
    struct PairKey {
        ObjectId a, b;
        friend bool operator==(const PairKey&, const PairKey&) = default;
    };
    struct Pair {
        Handle<BoxCollider> a, b;
        PairKey key;
    };
    struct Contact {
        ContactKind kind;
        Handle<BoxCollider> a, b;
    };

    void DropDestroyed();
    void TakeOutAll();
    void Rebuild();
    static void NoteBounds(const btCollisionObject& object, std::vector<std::pair<glm::vec3, glm::vec3>>& into);
    static bool Near(const btCollisionObject& object, const std::vector<std::pair<glm::vec3, glm::vec3>>& bounds);
    void NoteRemoved(const btCollisionObject& object);
    bool NearRemoved(const btCollisionObject& object) const;
    void BuildCollider(BoxCollider& collider);
    void BuildJoint(HingeJoint& joint);
    void RemoveJointsOf(const Rigidbody& body);
    void TakeOutJoint(HingeJoint& joint);
    // Out of the world with its hinges; sleepers where it was are woken at the rebuild.
    void TakeOutBody(Rigidbody& body);
    void TakeOutParts(Rigidbody& body);
    // Out of the world with its parts, hinges left to the caller, nobody woken.
    void TakeOutWhole(Rigidbody& body);
    void TakeOutCollider(BoxCollider& collider);
    void PushTransforms();
    void PullTransforms();
    void StopFallsThroughFloors();
    void SettleEarlySleepers();
    void CollectContacts();
    static BoxCollider* ColliderOf(const void* object, int childIndex);
    static PairKey KeyOf(const BoxCollider& a, const BoxCollider& b);
    static void Send(ContactKind kind, BoxCollider* to, BoxCollider* other);

    std::unique_ptr<Config> _config; // declared first: the world is freed before its pools
    std::unique_ptr<Bullet> _bt;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::vector<Rigidbody*> _bodies;
    std::vector<BoxCollider*> _colliders;
    std::vector<HingeJoint*> _joints;
    bool _dirty = false;
    bool _newBodies = false; // bodies joined since the last rebuild
    // Where objects left the world since the last rebuild: sleepers there are woken.
    std::vector<std::pair<glm::vec3, glm::vec3>> _removedBounds;
    // Where scenery was and is, for the pieces moved this step.
    std::vector<std::pair<glm::vec3, glm::vec3>> _movedBounds;
    std::vector<Pair> _triggerPairs;
    std::vector<Pair> _touchPairs;
    std::vector<Contact> _pending;
    std::vector<Contact> _sending; // storage for DispatchContacts
    std::vector<Pair> _scratchTriggers, _scratchTouches;
    std::vector<char> _asleep; // per body, before the step
    std::vector<Rigidbody*> _owners; // per collider, during a rebuild
    std::vector<std::pair<int, float>> _state; // per rebuilt body: its sleep before
    std::vector<glm::vec3> _before; // per body, where it was before the step
    static constexpr uint64_t kNoWrites = ~uint64_t(0);
    static constexpr size_t kContactRoom = 256;
    uint64_t _sceneryWrites = kNoWrites; // Transform::WatchedWrites at the last look at scenery
};

} // namespace eng
