#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PivotHinge.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Collision groups: static pieces never test against each other, and a static trigger
// only against what can move.
enum Group : int {
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kBodyTriggerGroup = 32,
    kStaticTriggerGroup = 64,
};
constexpr int kEverything = -1;

int MaskOf(int group) {
    switch (group) {
    case kStaticGroup: return kDynamicGroup | kBodyTriggerGroup;
    case kKinematicGroup: return kDynamicGroup | kBodyTriggerGroup | kStaticTriggerGroup;
    case kStaticTriggerGroup: return kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
    default: return kEverything;
    }
}

// The sweep of a falling body: the nearest hit on scenery or other bodies, never on
// itself or on what gives no contact (triggers).
struct FallSweep : btCollisionWorld::ClosestConvexResultCallback {
    FallSweep(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self) {
        m_collisionFilterGroup = kDynamicGroup;
        m_collisionFilterMask = kStaticGroup | kKinematicGroup;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != self && other->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};

// A frame whose z axis is `axis` (Bullet hinges turn about z).
btMatrix3x3 BasisAlong(const btVector3& axis) {
    btVector3 z = axis.normalized(), x, y;
    btPlaneSpace1(z, x, y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

void ApplySurface(btCollisionObject& object, const PhysicsMaterial* material) {
    const PhysicsMaterial fallback;
    const PhysicsMaterial& m = material ? *material : fallback;
    object.setFriction(m.dynamicFriction);
    object.setRestitution(m.bounciness);
}

template <class T> void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// A body asleep on scenery that stays put finds the same contacts step after step: once it
// has been tested asleep, its pairs with scenery keep those contacts until it wakes.
constexpr int kTestedAsleep = 1;

bool RestsUnchanged(const btCollisionObject& body) {
    return body.getActivationState() == ISLAND_SLEEPING && body.getUserIndex2() == kTestedAsleep;
}

// Scenery counts as asleep, as Bullet's own static bodies do, so the islands leave out its
// contacts with sleepers instead of sorting them into islands every step; it is still met as
// if awake.
class SleepAwareDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->isStaticObject() || b->isStaticObject()) {
            if (RestsUnchanged(a->isStaticObject() ? *b : *a)) return false;
            return a->checkCollideWith(b) && b->checkCollideWith(a);
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// A piece of scenery whose bounds are up to date since its last placement (user index 3).
constexpr int kBoundsCurrent = 1;

// Bodies share an island, and so their sleep, only while they touch or a hinge joins them.
// Bullet's own manager joins any two whose bounds overlap, so a racer rolling up to a rope
// bridge woke all of its planks well before it reached the first one. A body coming into
// touch joins the island in the same step, before anything is solved.
class TouchIslands : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        // Numbered as storeIslandActivationState expects: scenery and kinematic bodies left out.
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (m->getNumContacts() > 0 && a->mergesSimulationIslands() && b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
};

// Bounds are found again each step only for what can have moved: scenery that was not placed
// anew and bodies asleep since the last step leave the broadphase the bounds it has, and it
// files them in its tree of still objects after a few steps, as Bullet does with its sleepers.
// Its islands are TouchIslands.
class StillAwareWorld : public btDiscreteDynamicsWorld {
public:
    StillAwareWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = &_islands;
        m_ownsIslandManager = false;
    }
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            const bool scenery = o->isStaticObject() && o->getUserIndex() == PhysicsWorld::kColliderUserIndex;
            if ((scenery && o->getUserIndex3() == kBoundsCurrent) || (!scenery && RestsUnchanged(*o)))
                continue;
            updateSingleAabb(o);
            if (scenery) o->setUserIndex3(kBoundsCurrent);
        }
    }

private:
    TouchIslands _islands;
};

} // namespace

// The configuration holds Bullet's memory pools; a world reset keeps it, so a process that
// plays race after race does not set up megabytes of pools for each.
struct PhysicsWorld::Config {
    // Bullet's default pools (4096 of each, 4 MB touched up front) are far beyond a race's
    // busiest moment (~130 contacts on the last levels); past the pools Bullet allocates.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{Pools()};
};

struct PhysicsWorld::Bullet {
    SleepAwareDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StillAwareWorld world;

    explicit Bullet(btDefaultCollisionConfiguration& config)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(btVector3(0, 0, 0)); // each body carries its own
        world.getSolverInfo().m_numIterations = kSolverIterations;
    }
};

PhysicsWorld& PhysicsWorld::Main() {
    // Never destroyed: components freed during static destruction still unregister here.
    static PhysicsWorld* world = [] {
        ProcessReset::Register([] { Main().Reset(); });
        return new PhysicsWorld();
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() : _config(std::make_unique<Config>()), _bt(std::make_unique<Bullet>(_config->config)) {
    // Room for a busy step's contacts up front, so that the lists do not grow during a race.
    for (auto* list : {&_triggerPairs, &_touchPairs, &_scratchTriggers, &_scratchTouches}) list->reserve(kContactRoom);
    _pending.reserve(kContactRoom);
    _sending.reserve(kContactRoom);
}

PhysicsWorld::~PhysicsWorld() {
    TakeOutAll();
    for (auto* b : _bodies) b->_registered = false;
    for (auto* c : _colliders) c->_registered = false;
    for (auto* j : _joints) j->_registered = false;
}

void PhysicsWorld::Install(FrameLoop& loop) {
    loop.SetPhysicsStep([](float step) { Main().Step(step); });
    loop.SetContactDispatch([] { Main().DispatchContacts(); });
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _gravity = gravity;
    for (auto* b : _bodies) b->ApplyProperties(_gravity);
}

int PhysicsWorld::CollisionObjectCount() const {
    return _bt->world.getNumCollisionObjects();
}

int PhysicsWorld::ConstraintCount() const {
    return _bt->world.getNumConstraints();
}

int PhysicsWorld::ContactAge(const BoxCollider& a, const BoxCollider& b) const {
    int age = 0;
    const btDispatcher& dispatcher = *_bt->world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            const BoxCollider* x = ColliderOf(m->getBody0(), point.m_index0);
            const BoxCollider* y = ColliderOf(m->getBody1(), point.m_index1);
            if ((x == &a && y == &b) || (x == &b && y == &a)) age = std::max(age, point.getLifeTime());
        }
    }
    return age;
}

void PhysicsWorld::Reset() {
    TakeOutAll();
    _bt.reset(); // before the next world takes from the pools
    _bt = std::make_unique<Bullet>(_config->config);
    _gravity = glm::vec3(0.0f, -9.81f, 0.0f);
    _triggerPairs.clear();
    _touchPairs.clear();
    _sceneryWrites = kNoWrites;
    _pending.clear();
    for (auto* b : _bodies) {
        b->_watch.Invalidate();
        b->_stale = true;
    }
    for (auto* c : _colliders) c->_stale = true;
    _newBodies = true;
    for (auto* j : _joints) {
        j->_frameInConnected.reset();
        j->_stale = true;
    }
    _dirty = true;
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    body._stale = true;
    _dirty = true;
}

void PhysicsWorld::MarkDirty(BoxCollider& collider) {
    collider._stale = true;
    _dirty = true;
}

void PhysicsWorld::MarkDirty(HingeJoint& joint) {
    joint._stale = true;
    _dirty = true;
}

// --- registration

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._registered) return;
    body._registered = true;
    body._watch.Invalidate();
    _bodies.push_back(&body);
    MarkDirty(body);
    _newBodies = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body._registered) return;
    TakeOutBody(body);
    TakeOutParts(body);
    // Its colliders stay as scenery (or join a body further up).
    for (auto* c : _colliders)
        if (c->_body == &body) {
            c->_body = nullptr;
            MarkDirty(*c);
        }
    EraseValue(_bodies, &body);
    body._registered = false;
    _dirty = true;
}

void PhysicsWorld::Add(BoxCollider& collider) {
    if (collider._registered) return;
    collider._registered = true;
    _colliders.push_back(&collider);
    MarkDirty(collider);
}

void PhysicsWorld::Remove(BoxCollider& collider) {
    if (!collider._registered) return;
    if (collider._inWorld) {
        NoteRemoved(*collider._object);
        _bt->world.removeCollisionObject(collider._object.get());
    }
    collider._inWorld = false;
    // Its shape may sit in a body's compound: take the body out until the rebuild, and wake
    // what rested on the part that went.
    if (Rigidbody* body = collider._body;
        body && std::find(body->_parts.begin(), body->_parts.end(), &collider) != body->_parts.end()) {
        TakeOutBody(*body);
        for (auto* part : body->_parts)
            if (part != &collider) MarkDirty(*part);
        TakeOutParts(*body);
        MarkDirty(*body);
    }
    collider._body = nullptr;
    EraseValue(_colliders, &collider);
    collider._registered = false;
    _dirty = true;
}

void PhysicsWorld::Add(HingeJoint& joint) {
    if (joint._registered) return;
    joint._registered = true;
    _joints.push_back(&joint);
    MarkDirty(joint);
}

void PhysicsWorld::Remove(HingeJoint& joint) {
    if (!joint._registered) return;
    TakeOutJoint(joint);
    EraseValue(_joints, &joint);
    joint._registered = false;
}

// --- the step

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    DropDestroyed();
    if (_dirty) Rebuild();
    PushTransforms();
    for (auto* b : _bodies) b->ApplyDrag(dt);
    _asleep.clear();
    for (auto* b : _bodies) _asleep.push_back(b->_body->getActivationState() == ISLAND_SLEEPING);
    _before.clear();
    for (auto* b : _bodies) _before.push_back(ToGlm(b->_body->getWorldTransform().getOrigin()));
    _bt->world.stepSimulation(dt, 0, dt);
    StopFallsThroughFloors();
    SettleEarlySleepers();
    for (size_t i = 0; i < _bodies.size(); ++i) {
        btRigidBody& body = *_bodies[i]->_body;
        body.setUserIndex2(_asleep[i] && body.getActivationState() == ISLAND_SLEEPING ? kTestedAsleep : 0);
    }
    PullTransforms();
    CollectContacts();
}

void PhysicsWorld::SettleEarlySleepers() {
    // Bullet counts each body's still time against one delay for all: a body with a shorter
    // one counts as still for all of it once its own has passed. Its island sleeps only when
    // every body in it is as still, so a racer on a bridge keeps its planks awake.
    for (auto* b : _bodies) {
        btRigidBody& body = *b->_body;
        if (b->_sleepDelay < Rigidbody::kSleepDelay && body.getActivationState() == ACTIVE_TAG &&
            body.getDeactivationTime() >= b->_sleepDelay) {
            body.setDeactivationTime(std::max(body.getDeactivationTime(), gDeactivationTime));
            body.setActivationState(WANTS_DEACTIVATION);
        }
    }
}

void PhysicsWorld::StopFallsThroughFloors() {
    // Bullet sweeps no body of ours (none is given a sweep radius), so a body that fell further in
    // one step than half its thinnest size is swept here, and one that passed through a
    // floor is put back where it met it.
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& b = *_bodies[i];
        btRigidBody& body = *b._body;
        if (b._isKinematic || b._parts.empty() || !b._inWorld) continue;
        const btVector3 from = ToBt(_before[i]), to = body.getWorldTransform().getOrigin();
        // Not falling (most bodies, every sleeper): no size can make it a fall through.
        if (!(from.y() - to.y() > 0)) continue;
        btVector3 lo, hi;
        b._shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const btScalar thinnest = std::min({size.x(), size.y(), size.z()});
        if (!(from.y() - to.y() > thinnest * btScalar(0.5))) continue;
        btSphereShape probe(thinnest * btScalar(0.4));
        FallSweep sweep(&body, from, to);
        const btTransform end = body.getWorldTransform();
        btTransform start = end;
        start.setOrigin(from);
        _bt->world.convexSweepTest(&probe, start, end, sweep);
        if (!sweep.hasHit() || sweep.m_hitNormalWorld.y() <= 0) continue;
        btTransform placed = body.getWorldTransform();
        placed.setOrigin(from.lerp(to, sweep.m_closestHitFraction));
        body.setWorldTransform(placed);
        body.setInterpolationWorldTransform(placed);
        btVector3 v = body.getLinearVelocity();
        if (v.y() < 0) v.setY(0);
        body.setLinearVelocity(v);
    }
}

void PhysicsWorld::DropDestroyed() {
    // A destroyed object stops acting at once, not at the end of the frame.
    for (size_t i = _joints.size(); i-- > 0;)
        if (_joints[i]->IsDestroyed()) Remove(*_joints[i]);
    for (size_t i = _colliders.size(); i-- > 0;)
        if (_colliders[i]->IsDestroyed()) Remove(*_colliders[i]);
    for (size_t i = _bodies.size(); i-- > 0;)
        if (_bodies[i]->IsDestroyed()) Remove(*_bodies[i]);
}

void PhysicsWorld::RemoveJointsOf(const Rigidbody& body) {
    const btRigidBody* bt = body._body.get();
    if (!bt) return;
    for (auto* j : _joints)
        if (j->_constraint && (&j->_constraint->getRigidBodyA() == bt || &j->_constraint->getRigidBodyB() == bt))
            TakeOutJoint(*j);
}

void PhysicsWorld::TakeOutJoint(HingeJoint& joint) {
    if (joint._constraint) _bt->world.removeConstraint(joint._constraint.get());
    joint._constraint.reset();
}

void PhysicsWorld::TakeOutBody(Rigidbody& body) {
    // Hinges hold the body: they go first, and come back if it does.
    RemoveJointsOf(body);
    if (body._inWorld) {
        NoteRemoved(*body._body);
        _bt->world.removeRigidBody(body._body.get());
    }
    body._inWorld = false;
}

void PhysicsWorld::TakeOutParts(Rigidbody& body) {
    while (body._shape && body._shape->getNumChildShapes() > 0)
        body._shape->removeChildShapeByIndex(body._shape->getNumChildShapes() - 1);
    for (auto* part : body._parts) part->_body = nullptr;
    body._parts.clear();
}

void PhysicsWorld::TakeOutWhole(Rigidbody& body) {
    if (body._inWorld) _bt->world.removeRigidBody(body._body.get());
    body._inWorld = false;
    TakeOutParts(body);
}

void PhysicsWorld::TakeOutCollider(BoxCollider& collider) {
    if (collider._inWorld) _bt->world.removeCollisionObject(collider._object.get());
    collider._inWorld = false;
    collider._body = nullptr;
}

void PhysicsWorld::TakeOutAll() {
    for (auto* j : _joints) TakeOutJoint(*j);
    for (auto* b : _bodies) TakeOutWhole(*b);
    for (auto* c : _colliders) TakeOutCollider(*c);
}

void PhysicsWorld::NoteBounds(const btCollisionObject& object, std::vector<std::pair<glm::vec3, glm::vec3>>& into) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    into.push_back({ToGlm(lo), ToGlm(hi)});
}

void PhysicsWorld::NoteRemoved(const btCollisionObject& object) {
    NoteBounds(object, _removedBounds);
}

bool PhysicsWorld::Near(const btCollisionObject& object, const std::vector<std::pair<glm::vec3, glm::vec3>>& bounds) {
    constexpr float margin = 0.5f;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    for (auto& [rlo, rhi] : bounds)
        if (lo.x() <= rhi.x + margin && rlo.x <= hi.x() + margin && lo.y() <= rhi.y + margin &&
            rlo.y <= hi.y() + margin && lo.z() <= rhi.z + margin && rlo.z <= hi.z() + margin)
            return true;
    return false;
}

bool PhysicsWorld::NearRemoved(const btCollisionObject& object) const {
    return Near(object, _removedBounds);
}

void PhysicsWorld::Rebuild() {
    // Only what changed comes out and goes back (a vehicle swap touches one racer): everyone
    // else keeps their contacts and their sleep. A changed collider takes its old and new
    // body along, and a changed body all of its colliders.
    // A body new to the world may take over colliders that were scenery.
    _owners.assign(_colliders.size(), nullptr);
    for (size_t i = 0; i < _colliders.size(); ++i)
        if (_newBodies || _colliders[i]->_stale)
            if (Rigidbody* owner = _colliders[i]->AttachedRigidbody(); owner && owner->_registered) _owners[i] = owner;
    _newBodies = false;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < _colliders.size(); ++i) {
            BoxCollider& c = *_colliders[i];
            Rigidbody* bodies[] = {c._body, _owners[i]};
            for (Rigidbody* b : bodies) {
                if (!b) continue;
                if (c._stale && !b->_stale) grew = b->_stale = true;
                if (b->_stale && !c._stale) grew = c._stale = true;
            }
        }
    }

    for (auto* j : _joints) {
        if (!j->_constraint) continue;
        auto staleBody = [](const btRigidBody& body) {
            return body.getUserIndex() == kBodyUserIndex && static_cast<const Rigidbody*>(body.getUserPointer())->_stale;
        };
        if (j->_stale || staleBody(j->_constraint->getRigidBodyA()) || staleBody(j->_constraint->getRigidBodyB()))
            TakeOutJoint(*j);
    }
    _state.clear();
    for (auto* b : _bodies)
        if (b->_stale) {
            const bool in = b->_inWorld;
            _state.push_back({in ? b->_body->getActivationState() : ACTIVE_TAG, in ? b->_body->getDeactivationTime() : 0.0f});
            TakeOutWhole(*b);
        }
    for (auto* c : _colliders)
        if (c->_stale) TakeOutCollider(*c);

    for (auto* c : _colliders)
        if (c->_stale) BuildCollider(*c);
    size_t next = 0;
    for (auto* b : _bodies) {
        btRigidBody& body = b->Body();
        if (!b->_stale) {
            // Sleepers where something left the world are woken.
            if (b->_inWorld && !b->_isKinematic && NearRemoved(body)) body.activate(true);
            continue;
        }
        const auto [state, rested] = _state[next++];
        b->_shape->recalculateLocalAabb();
        b->ApplyProperties(_gravity);
        ApplySurface(body, b->_parts.empty() ? nullptr : b->_parts.front()->_material.get());
        // One collider on the body's own frame (a plank) collides as that box: the compound
        // around it is the same shape at twice the work per contact.
        const bool single = b->_shape->getNumChildShapes() == 1 &&
                            b->_shape->getChildTransform(0) == btTransform::getIdentity();
        body.setCollisionShape(single ? b->_shape->getChildShape(0) : b->_shape.get());
        const int group = b->_isKinematic ? kKinematicGroup : kDynamicGroup;
        // A body without colliders still moves, but touches nothing.
        _bt->world.addRigidBody(&body, group, b->_parts.empty() ? 0 : MaskOf(group));
        b->_inWorld = true;
        body.setUserIndex2(0);
        if (!b->_isKinematic && state != DISABLE_DEACTIVATION) {
            const bool woken = NearRemoved(body);
            body.forceActivationState(woken ? ACTIVE_TAG : state);
            body.setDeactivationTime(woken ? 0.0f : rested);
        }
    }
    _removedBounds.clear();
    for (auto* j : _joints)
        if (!j->_constraint) BuildJoint(*j);
    for (auto* b : _bodies) b->_stale = false;
    for (auto* c : _colliders) c->_stale = false;
    for (auto* j : _joints) j->_stale = false;
    _dirty = false;
}

void PhysicsWorld::BuildCollider(BoxCollider& c) {
    const Transform& t = c.GetTransform();
    Rigidbody* owner = c.AttachedRigidbody();
    if (owner && !owner->_registered) owner = nullptr;
    // A box of the same size is the same shape: only a resized collider gets a new one.
    if (const glm::vec3 half = c.HalfExtents(); !c._shape || half != c._builtHalfExtents) {
        c._builtHalfExtents = half;
        c._shape = std::make_unique<btBoxShape>(ToBt(half));
    }
    c._body = owner;
    const glm::vec3 center = t.TransformPoint(c._center);
    if (owner && !c._isTrigger) {
        const Transform& bt = owner->GetTransform();
        const glm::quat inverse = glm::inverse(bt.Rotation());
        // A collider on the body's own object and origin sits exactly on its frame.
        const bool own = &t == &bt && c._center == glm::vec3(0.0f);
        const btTransform local = own ? btTransform::getIdentity()
                                      : ToBt(inverse * (center - bt.Position()), inverse * t.Rotation());
        owner->Body();
        owner->_shape->addChildShape(local, c._shape.get());
        owner->_parts.push_back(&c);
        return;
    }
    if (!c._object) c._object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c._object;
    object.setCollisionShape(c._shape.get());
    object.setUserPointer(&c);
    object.setUserIndex(kColliderUserIndex);
    int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ApplySurface(object, c._material.get());
    object.setWorldTransform(ToBt(center, t.Rotation()));
    object.setUserIndex3(0);
    c._watch.Refresh(t, !owner);
    const int group = !c._isTrigger ? kStaticGroup : owner ? kBodyTriggerGroup : kStaticTriggerGroup;
    _bt->world.addCollisionObject(&object, group, MaskOf(group));
    c._inWorld = true;
}

void PhysicsWorld::BuildJoint(HingeJoint& j) {
    Rigidbody* a = j.GetComponent<Rigidbody>();
    Rigidbody* b = j._connectedBody.Get();
    const bool lostConnection = !b && !(j._connectedBody.Id() == ObjectId{});
    if (!a || !a->_inWorld || lostConnection || (b && !b->_inWorld) || a == b) {
        if (!a && !j._warned) {
            Log::Warning("@HingeJoint->Build " + j.GetGameObject()->Path() + " has no Rigidbody on its object");
            j._warned = true;
        }
        return;
    }
    const Transform& t = j.GetTransform();
    const btTransform frameA(BasisAlong(ToBt(j._axis)), ToBt(j._anchor * t.LossyScale()));
    if (!j._frameInConnected) {
        btTransform frame = ToBt(t.Position(), t.Rotation()) * frameA;
        if (b) {
            const Transform& bt = b->GetTransform();
            frame = ToBt(bt.Position(), bt.Rotation()).inverse() * frame;
        }
        j._frameInConnected = HingeJoint::Frame{ToGlm(frame.getOrigin()), ToGlm(frame.getRotation())};
    }
    const btTransform frameB = ToBt(j._frameInConnected->position, j._frameInConnected->rotation);
    if (b) {
        j._constraint = std::make_unique<PivotHinge>(a->Body(), b->Body(), frameA, frameB);
    } else {
        j._constraint = std::make_unique<PivotHinge>(a->Body(), frameA);
        j._constraint->setFrames(frameA, frameB);
    }
    _bt->world.addConstraint(j._constraint.get(), true);
}

void PhysicsWorld::PushTransforms() {
    _movedBounds.clear();
    for (auto* b : _bodies) {
        btRigidBody& body = *b->_body;
        const Transform& t = b->GetTransform();
        const bool moved = b->_watch.Changed(t);
        if (b->_isKinematic) {
            btTransform target = body.getWorldTransform();
            if (moved) target = ToBt(t.Position(), t.Rotation());
            if (b->_targetPosition) target.setOrigin(ToBt(*b->_targetPosition));
            if (b->_targetRotation) target.setRotation(ToBt(*b->_targetRotation));
            // The world derives the sweep velocity from the last pose to this one.
            body.setWorldTransform(target);
        } else if (moved) {
            body.activate(true);
            const btTransform placed = ToBt(t.Position(), t.Rotation());
            body.setWorldTransform(placed);
            body.setInterpolationWorldTransform(placed);
        }
        b->_targetPosition.reset();
        b->_targetRotation.reset();
    }
    // Scenery hangs from marked transforms: with none of them written since the last step,
    // no piece of scenery can have moved.
    const bool sceneryStill = Transform::WatchedWrites() == _sceneryWrites;
    for (auto* c : _colliders) {
        if (!c->_inWorld || (sceneryStill && !c->_body)) continue;
        const Transform& t = c->GetTransform();
        if (!c->_watch.Changed(t)) continue;
        NoteBounds(*c->_object, _movedBounds);
        const glm::vec3 half = c->HalfExtents();
        if (half != c->_builtHalfExtents) {
            _bt->world.removeCollisionObject(c->_object.get());
            c->_builtHalfExtents = half;
            c->_shape = std::make_unique<btBoxShape>(ToBt(half));
            c->_object->setCollisionShape(c->_shape.get());
            const int g = !c->_isTrigger ? kStaticGroup : c->_body ? kBodyTriggerGroup : kStaticTriggerGroup;
            _bt->world.addCollisionObject(c->_object.get(), g, MaskOf(g));
        }
        c->_object->setWorldTransform(ToBt(t.TransformPoint(c->_center), t.Rotation()));
        c->_object->setUserIndex3(0);
        c->_watch.Refresh(t, !c->_body);
        NoteBounds(*c->_object, _movedBounds);
    }
    _sceneryWrites = Transform::WatchedWrites();
    // A sleeping body near moved scenery would not notice the ground moving away under it;
    // the bodies elsewhere (a rope bridge down the track) sleep on.
    if (!_movedBounds.empty())
        for (auto* b : _bodies)
            if (b->_inWorld && Near(*b->_body, _movedBounds)) b->_body->activate(true);
}

void PhysicsWorld::PullTransforms() {
    for (auto* b : _bodies) {
        // Asleep before and after the step: Bullet left it where the last pull put it, and
        // writing the same pose again gives the same local values.
        if (b->_body->getUserIndex2() == kTestedAsleep) continue;
        const btTransform& pose = b->_body->getWorldTransform();
        Transform& t = b->GetTransform();
        t.SetPosition(ToGlm(pose.getOrigin()));
        t.SetRotation(ToGlm(pose.getRotation()));
        b->_watch.Refresh(t);
    }
}

// --- contacts

BoxCollider* PhysicsWorld::ColliderOf(const void* object, int childIndex) {
    const auto* o = static_cast<const btCollisionObject*>(object);
    if (o->getUserIndex() == kColliderUserIndex) return static_cast<BoxCollider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyUserIndex) return nullptr;
    const auto& parts = static_cast<Rigidbody*>(o->getUserPointer())->_parts;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size()) return parts[childIndex];
    return parts.size() == 1 ? parts.front() : nullptr;
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const BoxCollider& a, const BoxCollider& b) {
    const ObjectId x = a.Id(), y = b.Id();
    const bool ordered = x.index < y.index || (x.index == y.index && x.generation < y.generation);
    return ordered ? PairKey{x, y} : PairKey{y, x};
}

void PhysicsWorld::CollectContacts() {
    // Runs every step: the lists are kept between steps and searched by key only.
    std::vector<Pair>& triggers = _scratchTriggers;
    std::vector<Pair>& touches = _scratchTouches;
    triggers.clear();
    touches.clear();
    auto contains = [](const std::vector<Pair>& list, const PairKey& key) {
        for (const Pair& q : list)
            if (q.key == key) return true;
        return false;
    };
    btDispatcher& dispatcher = *_bt->world.getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        BoxCollider *lastA = nullptr, *lastB = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            BoxCollider* a = ColliderOf(m->getBody0(), point.m_index0);
            BoxCollider* b = ColliderOf(m->getBody1(), point.m_index1);
            // The points of a manifold mostly join the same two colliders: decided already.
            if (p > 0 && a == lastA && b == lastB) continue;
            lastA = a;
            lastB = b;
            if (!a || !b || a == b || (a->_body && a->_body == b->_body)) continue;
            const bool trigger = a->_isTrigger || b->_isTrigger;
            // Two pieces of scenery never report to each other.
            if (trigger && !a->_body && !b->_body) continue;
            auto& list = trigger ? triggers : touches;
            const PairKey key = KeyOf(*a, *b);
            if (!contains(list, key)) list.push_back({a, b, key});
        }
    }
    for (const Pair& q : triggers)
        if (!contains(_triggerPairs, q.key)) _pending.push_back({ContactKind::TriggerEnter, q.a, q.b});
    for (const Pair& q : _triggerPairs)
        if (!contains(triggers, q.key) && q.a && q.b) _pending.push_back({ContactKind::TriggerExit, q.a, q.b});
    for (const Pair& q : touches)
        if (!contains(_touchPairs, q.key)) _pending.push_back({ContactKind::CollisionEnter, q.a, q.b});
    _triggerPairs.swap(triggers);
    _touchPairs.swap(touches);
}

void PhysicsWorld::Send(ContactKind kind, BoxCollider* to, BoxCollider* other) {
    GameObject* object = to->GetGameObject();
    Rigidbody* body = to->_body;
    object->SendContact(kind, other);
    // The body's object hears about its child colliders too.
    if (body && !body->IsDestroyed() && body->GetGameObject() != object && !to->IsDestroyed() &&
        !other->IsDestroyed())
        body->GetGameObject()->SendContact(kind, other);
}

void PhysicsWorld::DispatchContacts() {
    // Sent from a list of its own (a handler may step the world); both lists keep their storage.
    std::vector<Contact> contacts = std::move(_sending);
    contacts.clear();
    contacts.swap(_pending);
    for (const Contact& c : contacts) {
        if (BoxCollider* a = c.a.Get(); a && c.b) Send(c.kind, a, c.b.Get());
        if (BoxCollider* b = c.b.Get(); b && c.a) Send(c.kind, b, c.a.Get());
    }
    contacts.clear();
    _sending = std::move(contacts);
}

} // namespace eng
