/*
 * Checks how a Rigidbody turns its settings into motion, mostly by stepping a single box and
 * comparing with a value worked out by hand. The first part covers gravity, forces, frozen axes,
 * kinematic bodies and placement through the transform. The second covers sleep: a body still for
 * its own delay may sleep, and the tests make sure that pushes, moves, lost support and moved
 * scenery wake it, while unrelated changes leave it asleep. Sleep tests therefore first run long
 * enough to settle and then make one change. Each test starts from empty scenes and a reset world.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsTest;
// The step length that Steps uses, so the expected values follow it if it changes.
constexpr float kDt = eng::Clock::kFixedDeltaTime;

struct RigidbodyTest : PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityStepByStep) {
    auto* go = Box("Box", glm::vec3(0, 100, 0), glm::vec3(1), true);
    constexpr int n = 50;
    Steps(n);
    // Semi-implicit Euler: the velocity changes first, then the position moves by it.
    const float g = -9.81f;
    // Fifty steps of 0.02 s are one second, so the speed is 9.81 m/s down.
    EXPECT_NEAR(go->GetComponent<eng::Rigidbody>()->Velocity().y, g * kDt * n, 1e-4f);
    // The drop is g * dt² * (1 + ... + 50), about 5.003 m, not the 4.905 m of the exact curve. The
    // tolerance is tight enough to tell the two apart.
    EXPECT_NEAR(go->GetTransform().Position().y, 100.0f + g * kDt * kDt * n * (n + 1) / 2, 1e-3f);
    EXPECT_FLOAT_EQ(go->GetTransform().Position().x, 0.0f);
}

TEST_F(RigidbodyTest, WorldGravityCanBeChanged) {
    // Replaces the default gravity, it does not add to it: after ten steps z has 0.4 m/s and y
    // still has none.
    World().SetGravity(glm::vec3(0, 0, 2));
    auto* body = Box("Box", glm::vec3(0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    Steps(10);
    EXPECT_NEAR(body->Velocity().z, 2 * kDt * 10, 1e-5f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        eng::ForceMode mode;
        float mass;
        float beforeStep; // velocity right after AddForce
        float afterStep;
    };
    const float f = 4.0f;
    // With f = 4, Acceleration gives 0.08 m/s whatever the mass, and Force on mass 2 gives 0.04.
    // Impulse on mass 2 gives 2 at once, and VelocityChange gives 4 whatever the mass.
    const Case cases[] = {
        {eng::ForceMode::Acceleration, 0.1f, 0, f * kDt},
        {eng::ForceMode::Acceleration, 1.0f, 0, f * kDt},
        {eng::ForceMode::Acceleration, 80.0f, 0, f * kDt},
        {eng::ForceMode::Force, 2.0f, 0, f / 2 * kDt},
        {eng::ForceMode::Impulse, 2.0f, f / 2, f / 2},
        {eng::ForceMode::VelocityChange, 80.0f, f, f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " mass " << c.mass);
        auto* body = Box("Box", glm::vec3(0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(c.mass);
        // Runs a step before the force, so the body is already in the world and still has zero
        // velocity.
        Steps(1);
        body->AddForce(glm::vec3(0, 0, f), c.mode);
        // Acceleration and Force wait for the next step; Impulse and VelocityChange show up before
        // it.
        EXPECT_NEAR(body->Velocity().z, c.beforeStep, 1e-5f);
        Steps(1);
        EXPECT_NEAR(body->Velocity().z, c.afterStep, 1e-5f);
        // Forces last one step only.
        Steps(1);
        EXPECT_NEAR(body->Velocity().z, c.afterStep, 1e-5f);
        // The next case puts its box in the same place, and an overlap would push the two apart.
        eng::Destroy(body->GetGameObject());
    }
}

TEST_F(RigidbodyTest, WithoutGravityKeepsItsHeight) {
    auto* go = Box("Box", glm::vec3(0, 3, 0), glm::vec3(1), true);
    go->GetComponent<eng::Rigidbody>()->SetUseGravity(false);
    Steps(100);
    EXPECT_EQ(go->GetTransform().Position().y, 3.0f);
    // Gravity switched back on must reach a body that is already in the world.
    go->GetComponent<eng::Rigidbody>()->SetUseGravity(true);
    Steps(10);
    EXPECT_LT(go->GetTransform().Position().y, 3.0f);
}

TEST_F(RigidbodyTest, BadMassIsLoggedAndKept) {
    test::LogCapture log;
    auto* body = Box("Heavy", glm::vec3(0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    body->SetMass(5.0f);
    body->SetMass(0.0f);
    body->SetMass(-1.0f);
    // Zero and negative masses are refused, and the last good value stays rather than a default.
    EXPECT_EQ(body->Mass(), 5.0f);
    EXPECT_EQ(log.Count("Heavy", eng::LogLevel::Warning), 2);
}

TEST_F(RigidbodyTest, BadSleepDelayIsLoggedAndKept) {
    test::LogCapture log;
    auto* body = Box("Plank", glm::vec3(0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    EXPECT_EQ(body->SleepDelay(), eng::Rigidbody::kSleepDelay);
    body->SetSleepDelay(0.5f);
    // NaN is here because it fails ordinary comparisons, so a plain test for too small or too
    // large would let it through.
    for (float bad : {-0.1f, 2.5f, std::nanf("")}) body->SetSleepDelay(bad);
    EXPECT_EQ(body->SleepDelay(), 0.5f);
    EXPECT_EQ(log.Count("Plank", eng::LogLevel::Warning), 3);
    // Zero is a valid delay, the low end of the range.
    body->SetSleepDelay(0.0f);
    EXPECT_EQ(body->SleepDelay(), 0.0f);
}

TEST_F(RigidbodyTest, FrozenRotationStaysFrozenOnAnEdge) {
    // Dropped half over the edge of a ledge, a free box tips; a frozen one does not.
    Box("Ledge", glm::vec3(0, -0.5f, 0), glm::vec3(2, 1, 2));
    // The ledge ends at x 1 and the box's centre is at 1.2, so its weight lies past the edge and
    // it has to tip.
    auto* free = Box("Free", glm::vec3(1.2f, 1.0f, 0), glm::vec3(1), true);
    auto* frozen = Box("Frozen", glm::vec3(1.2f, 1.0f, 5), glm::vec3(1), true);
    Box("Ledge2", glm::vec3(0, -0.5f, 5), glm::vec3(2, 1, 2));
    auto* frozenBody = frozen->GetComponent<eng::Rigidbody>();
    frozenBody->SetConstraints(eng::FreezeRotation);
    // Set after the freeze on purpose: the spin has to be discarded, not just left without new
    // torque.
    frozenBody->SetAngularVelocity(glm::vec3(3, 3, 3));
    Steps(60);
    // The dot product with the identity is the cosine of half the turn, so below 0.999 means more
    // than about 5 degrees. The absolute value is needed because q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(free->GetTransform().Rotation(), eng::Transform::Identity())), 0.999f);
    const glm::quat q = frozen->GetTransform().Rotation();
    // Exact equality: not even rounding may creep into a frozen rotation.
    EXPECT_EQ(q, eng::Transform::Identity());
    EXPECT_EQ(frozenBody->AngularVelocity(), glm::vec3(0));
}

TEST_F(RigidbodyTest, FrozenPositionAxisDoesNotMove) {
    auto* go = Box("Box", glm::vec3(0, 5, 0), glm::vec3(1), true);
    auto* body = go->GetComponent<eng::Rigidbody>();
    // The flags combine as bits. The y freeze also has to hold against gravity, as it is left on
    // here.
    body->SetConstraints(eng::FreezePositionY | eng::FreezePositionX);
    body->SetVelocity(glm::vec3(3, 3, 3));
    body->AddForce(glm::vec3(5, 5, 0), eng::ForceMode::VelocityChange);
    Steps(20);
    EXPECT_EQ(go->GetTransform().Position().y, 5.0f);
    EXPECT_EQ(go->GetTransform().Position().x, 0.0f);
    // The free axis keeps its 3 m/s: 20 steps of 0.02 s give 1.2 m.
    EXPECT_NEAR(go->GetTransform().Position().z, 3 * kDt * 20, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesByMovePositionOrItsTransformAndIgnoresGravity) {
    auto* go = Box("Lift", glm::vec3(0, 0, 0), glm::vec3(2, 0.2f, 2), true);
    auto* lift = go->GetComponent<eng::Rigidbody>();
    // From here on gravity no longer moves the body, but it still takes part in contacts, as the
    // lift test below relies on.
    lift->SetKinematic(true);
    Steps(10);
    EXPECT_EQ(go->GetTransform().Position(), glm::vec3(0));
    lift->MovePosition(glm::vec3(0, 1, 0));
    EXPECT_EQ(go->GetTransform().Position(), glm::vec3(0)); // moved by the step
    Steps(1);
    EXPECT_EQ(go->GetTransform().Position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(lift->Position(), glm::vec3(0, 1, 0));
    go->GetTransform().SetPosition(glm::vec3(0, 2, 0));
    // A write to the transform shows in the body's position at once, without waiting for a step as
    // MovePosition does.
    EXPECT_EQ(lift->Position(), glm::vec3(0, 2, 0));
    Steps(1);
    EXPECT_EQ(go->GetTransform().Position(), glm::vec3(0, 2, 0));
}

TEST_F(RigidbodyTest, RisingKinematicLiftCarriesABox) {
    auto* go = Box("Lift", glm::vec3(0, 0, 0), glm::vec3(4, 0.2f, 4), true);
    auto* lift = go->GetComponent<eng::Rigidbody>();
    lift->SetKinematic(true);
    auto* box = Box("Box", glm::vec3(0, 0.6f, 0), glm::vec3(1), true);
    // The lift's top is at 0.1, so the box already stands on it at 0.6; these steps let the
    // contact settle.
    Steps(20);
    for (int i = 1; i <= 100; ++i) {
        // Rises 2 cm per step, or 1 m/s, for 2 m. A kinematic body moved by steps has a speed that
        // pushes the box up with it.
        lift->MovePosition(glm::vec3(0, i * 0.02f, 0));
        Steps(1);
    }
    EXPECT_NEAR(box->GetTransform().Position().y, 2.0f + 0.6f, 0.1f);
}

TEST_F(RigidbodyTest, SettingTheTransformPlacesADynamicBody) {
    auto* go = Box("Box", glm::vec3(0), glm::vec3(1), true);
    auto* body = go->GetComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0, 0, 1));
    Steps(5);
    // The body had drifted to z 0.1. The new placement overrides that, and the body reports it
    // before the next step.
    go->GetTransform().SetPosition(glm::vec3(10, 0, 0));
    EXPECT_EQ(body->Position(), glm::vec3(10, 0, 0));
    Steps(1);
    EXPECT_NEAR(go->GetTransform().Position().x, 10.0f, 1e-6f);
    EXPECT_NEAR(go->GetTransform().Position().z, kDt, 1e-5f); // placed at z 0, the velocity kept
}

TEST_F(RigidbodyTest, ABodyAtRestNeverSleeps) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    auto* go = Box("Box", glm::vec3(0, 0.5f, 0), glm::vec3(1), true);
    Steps(500); // ten seconds at rest
    // After ten seconds at rest, the push has to work on the first try. Without friction, five
    // steps at 10 m/s would cover 1 m; the limit of 0.3 leaves room for the ground's drag.
    go->GetComponent<eng::Rigidbody>()->AddForce(glm::vec3(0, 0, 10), eng::ForceMode::VelocityChange);
    Steps(5);
    EXPECT_GT(go->GetTransform().Position().z, 0.3f);
}

TEST_F(RigidbodyTest, BodyUnderAParentWritesWorldPlacement) {
    auto* root = eng::GameObject::Create("Track");
    root->GetTransform().SetPosition(glm::vec3(5, 10, 0));
    root->GetTransform().SetLocalScale(glm::vec3(2));
    // The position is given in world space, so the racer starts exactly at its parent's origin.
    auto* go = Box("Racer", glm::vec3(5, 10, 0), glm::vec3(1), true, root);
    auto* body = go->GetComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0, 0, 1));
    Steps(50);
    EXPECT_NEAR(go->GetTransform().Position().z, 1.0f, 1e-4f);
    // One metre in the world is half a metre under a parent scaled by 2. The body moves in world
    // space and the transform converts it back.
    EXPECT_NEAR(go->GetTransform().LocalPosition().z, 0.5f, 1e-4f);
}

} // namespace

namespace {

// A separate suite for sleep; it adds nothing to the shared fixture.
struct RigidbodySleepTest : physicstest::PhysicsTest {};

// Bodies at rest may sleep to save the step; nothing a game does to them may go unnoticed.
TEST_F(RigidbodySleepTest, ASleepingBodyWakesForAPushAMoveOrLostGround) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), false);
    auto* rest = Box("Rest", glm::vec3(0, 0.5f, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    auto* other = Box("Other", glm::vec3(5, 0.5f, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    // Four seconds, twice the usual sleep delay.
    Steps(200); // long past the rest time
    rest->SetVelocity(glm::vec3(0, 0, 3));
    Steps(1);
    // At 3 m/s one step covers 6 cm; half of that is enough to show that the push was not lost.
    EXPECT_GT(rest->GetTransform().Position().z, 0.03f) << "a velocity set on a sleeper moves it";
    const float z = other->GetTransform().Position().z;
    // Only the transform is written, with no call on the body, so the step must notice the new
    // placement by itself.
    other->GetTransform().SetPosition(glm::vec3(5, 3, z));
    Steps(10);
    EXPECT_LT(other->GetTransform().Position().y, 3.0f) << "a sleeper put in the air falls";

    // A body resting on a collider that goes away falls, even across the world's rebuild.
    auto* shelf = Box("Shelf", glm::vec3(-5, 1.5f, 0), glm::vec3(2, 1, 2), false);
    auto* top = Box("Top", glm::vec3(-5, 2.5f, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    // Long enough for the top box to fall asleep on the shelf, whose upper face is at y 2.
    Steps(200);
    eng::Destroy(shelf);
    Steps(20);
    // Twenty steps of fall are about 0.82 m, from 2.5 to near 1.68.
    EXPECT_LT(top->GetTransform().Position().y, 2.2f);
}

// A racer changing shape, joining or leaving is built again on its own: the others keep
// their contacts and their sleep.
TEST_F(RigidbodySleepTest, ABodyComingChangingAndGoingLeavesOthersRestingContactsAlone) {
    auto* ground = Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40), false)->GetComponent<eng::BoxCollider>();
    auto* restGo = Box("Rest", glm::vec3(0, 0.5f, 0), glm::vec3(1), true);
    auto* rest = restGo->GetComponent<eng::Rigidbody>();
    auto* restBox = restGo->GetComponent<eng::BoxCollider>();
    Steps(200);
    ASSERT_TRUE(rest->IsSleeping());
    // The contact's age is the evidence: if the ground or the resting box were rebuilt, the
    // contact would start again from a low number. Checking that it is above 10 keeps the later
    // comparisons meaningful.
    const int age = World().ContactAge(*ground, *restBox);
    ASSERT_GT(age, 10);
    const glm::vec3 at = restGo->GetTransform().Position();

    auto* racer = Box("Racer", glm::vec3(6, 0.5f, 0), glm::vec3(1), true);
    Steps(1);
    EXPECT_TRUE(rest->IsSleeping()) << "joined";
    EXPECT_GE(World().ContactAge(*ground, *restBox), age) << "joined";
    // Gives the racer a second collider while its own is switched off, so its body must be rebuilt
    // with a different shape. The skin's underside is at y 0, still on the ground.
    auto* skin = Box("Skin", glm::vec3(6, 0.6f, 0), glm::vec3(2, 1.2f, 1), false, racer);
    racer->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    Steps(1);
    ASSERT_EQ(racer->GetComponent<eng::Rigidbody>()->Colliders().size(), 1u);
    EXPECT_EQ(racer->GetComponent<eng::Rigidbody>()->Colliders().front(), skin->GetComponent<eng::BoxCollider>());
    EXPECT_TRUE(rest->IsSleeping()) << "changed shape";
    EXPECT_GE(World().ContactAge(*ground, *restBox), age) << "changed shape";
    eng::Destroy(racer);
    Steps(1);
    EXPECT_TRUE(rest->IsSleeping()) << "left";
    EXPECT_GE(World().ContactAge(*ground, *restBox), age) << "left";
    // Exact equality: a sleeper's transform must not change at all while others come and go.
    EXPECT_EQ(restGo->GetTransform().Position(), at);
}

// The part of a body that something rests on goes away: it falls, though the body stays.
TEST_F(RigidbodySleepTest, ASleeperOnAPartThatGoesFalls) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40), false);
    auto* cart = Box("Cart", glm::vec3(0, 0.25f, 0), glm::vec3(3, 0.5f, 3), true);
    cart->GetComponent<eng::Rigidbody>()->SetMass(20.0f);
    // The post is part of the cart's body and stands on it from y 0.5 to 2.5, with the top box
    // resting on it at y 3.
    auto* post = Box("Post", glm::vec3(0, 1.5f, 0), glm::vec3(1, 2, 1), false, cart);
    auto* top = Box("Top", glm::vec3(0, 3, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    Steps(200);
    ASSERT_TRUE(top->IsSleeping());
    // The cart's body stays in the world and only loses a shape. That alone must wake the box,
    // which then drops towards the cart's deck, where it would rest at y 1.
    post->SetActive(false);
    Steps(30);
    EXPECT_LT(top->GetTransform().Position().y, 1.5f);
}

// Steps until the body sleeps (at most `limit`); the count.
int StepsUntilAsleep(physicstest::PhysicsTest& t, const eng::Rigidbody& body, int limit) {
    for (int i = 1; i <= limit; ++i) {
        t.Steps(1);
        if (body.IsSleeping()) return i;
    }
    // One past the limit means it never slept, so upper-bound checks fail instead of passing by
    // accident.
    return limit + 1;
}

// A rope bridge left behind settles sooner than a crate: each body's own sleep delay, and
// nothing still moving on it lets it sleep.
TEST_F(RigidbodySleepTest, ABodySleepsAfterItsOwnDelayOnlyOnceNothingAwakeTouchesIt) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40), false);
    auto* crate = Box("Crate", glm::vec3(-10, 0.5f, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    auto* plank =
        Box("Plank", glm::vec3(0, 0.25f, 0), glm::vec3(6, 0.5f, 2), true)->GetComponent<eng::Rigidbody>();
    plank->SetSleepDelay(0.5f);
    const int plankSteps = StepsUntilAsleep(*this, *plank, 150);
    // Half a second is 25 steps of 0.02 s; the few extra steps allow for settling.
    EXPECT_GE(plankSteps, 25);
    EXPECT_LE(plankSteps, 30) << "half a second still";
    EXPECT_FALSE(crate->IsSleeping());
    // The crate has already been stepped while waiting for the plank, so both counts add up to its
    // full time: at least 100 steps, or two seconds.
    EXPECT_GE(StepsUntilAsleep(*this, *crate, 150) + plankSteps, 100)
        << "the crate keeps the usual two seconds";

    // A racer driving across keeps it awake as long as it is on it, then it settles again.
    auto* racer = Box("Racer", glm::vec3(-2.5f, 1.0f, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    for (int i = 0; i < 60; ++i) {
        // Keeps the vertical speed, so that gravity and the contact go on acting, and renews only
        // the drive. In 60 steps the racer covers 0.6 m, from x -2.5 to about -1.9, and stays on
        // the 6 m plank.
        racer->SetVelocity(glm::vec3(0.5f, racer->Velocity().y, 0));
        Steps(1);
        // The plank's own delay of 25 steps passes more than once here, so only the moving racer
        // can be keeping it awake.
        ASSERT_FALSE(plank->IsSleeping()) << "step " << i;
    }
    eng::Destroy(racer->GetGameObject());
    // With the racer gone the delay starts over: 25 steps, plus some room for settling.
    EXPECT_LE(StepsUntilAsleep(*this, *plank, 150), 35);
}

// Bodies join one island only by touching: a racer passing a sleeping plank a few centimetres
// off (their bounds overlapping) leaves it asleep, one that runs into it wakes it.
TEST_F(RigidbodySleepTest, ABodyPassingCloseLeavesASleeperAsleepAndOneRunningIntoItWakesIt) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40), false);
    auto* plank = Box("Plank", glm::vec3(0, 0.5f, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    Steps(200);
    ASSERT_TRUE(plank->IsSleeping());
    const glm::vec3 at = plank->GetTransform().Position();
    struct Case {
        float x;
        bool wakes;
    };
    // The plank's side is at x 0.5. A racer centred at 1.03 has its side at 0.53 and passes with 3
    // cm to spare; at 0.5 it hits. The passing case comes first, as the hit may push the plank out
    // of place.
    for (const Case c : {Case{1.03f, false}, Case{0.5f, true}}) {
        auto* racer =
            Box("Racer", glm::vec3(c.x, 0.6f, -3), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
        // Hovers with its underside at y 0.1, so the racer never touches the ground the plank
        // rests on.
        racer->SetUseGravity(false);
        bool woke = false;
        for (int i = 0; i < 100; ++i) {
            // Set again each step so that a contact cannot stop it. It covers 6 m, from z -3 to 3,
            // past the plank.
            racer->SetVelocity(glm::vec3(0, 0, 3));
            Steps(1);
            // Looks after each step, as the plank could wake and be still again before the end.
            woke = woke || !plank->IsSleeping();
        }
        EXPECT_EQ(woke, c.wakes) << "racer at x " << c.x;
        if (!c.wakes) {
            EXPECT_EQ(plank->GetTransform().Position(), at);
        }
        eng::Destroy(racer->GetGameObject());
        // Gives the plank time to fall asleep again before another case.
        Steps(200);
    }
}

TEST_F(RigidbodySleepTest, SceneryMovedWakesOnlyTheSleepersNearIt) {
    auto* slab = Box("Slab", glm::vec3(0, -0.5f, 0), glm::vec3(4, 1, 4), false);
    // A separate block 30 m away, so the two sleepers share no scenery.
    Box("Ground", glm::vec3(0, -0.5f, 30), glm::vec3(4, 1, 4), false);
    auto* onSlab = Box("OnSlab", glm::vec3(0, 0.5f, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    auto* far = Box("Far", glm::vec3(0, 0.5f, 30), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    Steps(200);
    ASSERT_TRUE(onSlab->IsSleeping());
    ASSERT_TRUE(far->IsSleeping());
    // The slab's top drops to y -3, leaving the box in the air.
    slab->GetTransform().SetPosition(glm::vec3(0, -3, 0));
    Steps(1);
    EXPECT_FALSE(onSlab->IsSleeping());
    EXPECT_TRUE(far->IsSleeping()) << "scenery moved elsewhere leaves it be";
    Steps(20);
    // After 21 steps it has fallen about 0.9 m, from 0.5 to near -0.4, and is still on its way
    // down.
    EXPECT_LT(onSlab->GetTransform().Position().y, 0.0f) << "the ground went from under it";
}

// Scenery that has stood still for a while keeps its bounds between steps; moved, it is met
// where it now stands.
TEST_F(RigidbodySleepTest, SceneryMovedAfterStandingStillIsMetWhereItNowStands) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), false);
    Box("Rest", glm::vec3(0, 0.5f, 0), glm::vec3(1), true);
    auto* wall = Box("Wall", glm::vec3(0, 5, 40), glm::vec3(4, 4, 1), false);
    auto* racer = Box("Racer", glm::vec3(0, 5, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    racer->SetUseGravity(false);
    // Nothing moves for four seconds, so the wall counts as standing still before it is moved.
    Steps(200);
    wall->GetTransform().SetPosition(glm::vec3(0, 5, 5));
    racer->SetVelocity(glm::vec3(0, 0, 5));
    Steps(100);
    // The wall's near face is at z 4.5, so the racer's centre stops near 4. Had the wall been
    // missed, it would be at 10.
    EXPECT_LT(racer->GetTransform().Position().z, 4.1f) << "the racer stops at the wall's new place";
}

// Scenery moved by a write to any object it hangs from, however far up, is met there, and
// after standing still a long time while racers moved all along.
TEST_F(RigidbodySleepTest, SceneryMovedThroughAnObjectFarUpIsMetThere) {
    auto* track = eng::GameObject::Create("Track");
    auto* segment = eng::GameObject::Create("Segment", track);
    auto* colliders = eng::GameObject::Create("Colliders", segment);
    Box("Wall", glm::vec3(0, 5, 40), glm::vec3(4, 4, 1), false, colliders);
    auto* racer = Box("Racer", glm::vec3(0, 5, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    racer->SetUseGravity(false);
    // Drifts sideways so that the world stays busy while the wall stands still. After 200 steps it
    // is at x 2, and its 1 m width still overlaps the wall, which ends at x 2.
    racer->SetVelocity(glm::vec3(0.5f, 0, 0));
    Steps(200);
    // Three levels above the wall, and the only write: neither the wall nor its direct parent is
    // touched.
    track->GetTransform().SetPosition(glm::vec3(0, 0, -35)); // the wall now at z 5
    racer->SetVelocity(glm::vec3(0, 0, 5));
    Steps(100);
    EXPECT_LT(racer->GetTransform().Position().z, 4.1f);
}

TEST_F(RigidbodySleepTest, SceneryTakenToAnotherParentIsMetThere) {
    auto* far = eng::GameObject::Create("Far");
    far->GetTransform().SetPosition(glm::vec3(0, 0, 40));
    auto* near = eng::GameObject::Create("Near");
    near->GetTransform().SetPosition(glm::vec3(0, 0, 5));
    // Given in world space, so its local place under Far is (0, 5, 0).
    auto* wall = Box("Wall", glm::vec3(0, 5, 40), glm::vec3(4, 4, 1), false, far);
    auto* racer = Box("Racer", glm::vec3(0, 5, 0), glm::vec3(1), true)->GetComponent<eng::Rigidbody>();
    racer->SetUseGravity(false);
    Steps(200);
    // No position is written here, so the change of parent alone must tell the world that the wall
    // has moved, from z 40 to z 5.
    wall->SetParent(near, false); // same local place, another parent
    racer->SetVelocity(glm::vec3(0, 0, 5));
    Steps(100);
    EXPECT_LT(racer->GetTransform().Position().z, 4.1f);
}

} // namespace
