/*
 * Runs whole scenes through the physics world and checks what belongs to the world itself: contact
 * events, joining and leaving, the frame loop, repeatability and reset. Contacts are heard by
 * ContactProbe components, which store them as strings in order, so comparing the whole list also
 * catches repeats and extras. The fixture's Steps dispatches contacts after each step, as the
 * frame loop does. The tests share the one main world, which is reset before and after each of
 * them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using physicstest::ContactProbe;
using physicstest::PhysicsTest;
using Heard = std::vector<std::string>;

struct PhysicsWorldTest : PhysicsTest {};

TEST_F(PhysicsWorldTest, TriggerEnterAndExitFireOnceEachWithTheOtherCollider) {
    auto* gate = Box("Gate", glm::vec3(0, 0, 5), glm::vec3(4, 4, 1));
    gate->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    auto* gateProbe = gate->AddComponent<ContactProbe>();
    auto* racer = Box("Racer", glm::vec3(0, 0, 0), glm::vec3(1), true);
    auto* racerProbe = racer->AddComponent<ContactProbe>();
    auto* body = racer->GetComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0, 0, 5));
    // The gate spans z 4.5 to 5.5 and the racer reaches 0.5 m to each side, so they overlap while
    // its centre is between z 4 and 6. At 0.1 m per step it ends at z 10.
    Steps(100); // through the gate and 5 m past it
    EXPECT_EQ(gateProbe->heard, (Heard{"enter:Racer", "exit:Racer"}));
    EXPECT_EQ(racerProbe->heard, (Heard{"enter:Gate", "exit:Gate"}));
    EXPECT_NEAR(racer->GetTransform().Position().z, 10.0f, 1e-3f); // a trigger does not block
}

TEST_F(PhysicsWorldTest, ATriggerOnAChildOfTheBodyReportsToBothObjects) {
    Box("Wall", glm::vec3(0, 0, 9.5f), glm::vec3(4, 4, 10)); // thick: the sensor stays inside
    auto* racer = Box("Racer", glm::vec3(0, 0, 0), glm::vec3(1), true);
    auto* racerProbe = racer->AddComponent<ContactProbe>();
    racer->GetComponent<eng::Rigidbody>()->SetUseGravity(false);
    // Placed in world space although it has a parent, so it sits 2 m ahead of the racer.
    auto* sensor = Box("Sensor", glm::vec3(0, 0, 2), glm::vec3(0.5f), false, racer);
    sensor->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    auto* sensorProbe = sensor->AddComponent<ContactProbe>();
    racer->GetComponent<eng::Rigidbody>()->SetVelocity(glm::vec3(0, 0, 2));
    // At 0.04 m per step the sensor's front (z 2.25) meets the wall's face (z 4.5) after about 56
    // steps and the body's front (z 0.5) after about 100. The body stops near z 4 with the sensor
    // near z 6, inside the wall, so no exit is heard.
    Steps(150); // the sensor reaches the wall first, then the body
    EXPECT_EQ(sensorProbe->heard, (Heard{"enter:Wall"}));
    // The racer hears its child's trigger as well as its own solid contact.
    EXPECT_EQ(racerProbe->heard, (Heard{"enter:Wall", "hit:Wall"}));
}

TEST_F(PhysicsWorldTest, CollisionEnterFiresOnceForANewContact) {
    auto* ground = Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    auto* box = Box("Box", glm::vec3(0, 1, 0), glm::vec3(1), true);
    auto* boxProbe = box->AddComponent<ContactProbe>();
    // Ten steps drop the box about 0.22 m, less than the 0.5 m gap below it.
    Steps(10);
    EXPECT_TRUE(boxProbe->heard.empty()); // still in the air
    Steps(100);
    EXPECT_EQ(boxProbe->heard, (Heard{"hit:Ground"}));
    // The static side hears the contact too, even though it has no body.
    EXPECT_EQ(groundProbe->heard, (Heard{"hit:Box"}));
}

TEST_F(PhysicsWorldTest, ADestroyedObjectStopsActingAtOnce) {
    auto* platform = Box("Platform", glm::vec3(0, -0.5f, 0), glm::vec3(4, 1, 4));
    auto* box = Box("Box", glm::vec3(0, 3, 0), glm::vec3(1), true);
    auto* lower = Box("Lower", glm::vec3(0, -5, 0), glm::vec3(1), true);
    lower->GetComponent<eng::Rigidbody>()->SetUseGravity(false);
    // The box has dropped only about 0.2 m from y 3, so it has not yet touched the platform.
    Steps(10);
    EXPECT_EQ(World().CollisionObjectCount(), 3);
    // Destroyed now, freed at the end of the frame: the next steps must already ignore it.
    eng::Destroy(platform);
    eng::Destroy(lower);
    Steps(100);
    EXPECT_EQ(World().CollisionObjectCount(), 1);
    // Lower's top is at -4.5, so had it still acted, the box would have come to rest at -4.
    // Passing -5 shows that both destroyed objects are ignored.
    EXPECT_LT(box->GetTransform().Position().y, -5.0f);
    // Frees the two objects. The step after it would fail if the world still held on to their
    // components.
    eng::Lifecycle::Main().ProcessDestroyed();
    Steps(1);
    EXPECT_EQ(World().CollisionObjectCount(), 1);
}

TEST_F(PhysicsWorldTest, RunsInTheFrameLoopAndTimeScaleZeroRunsNoStep) {
    eng::FrameLoop loop;
    eng::PhysicsWorld::Install(loop);
    eng::HeadlessRunner runner(loop);
    auto* box = Box("Box", glm::vec3(0, 10, 0), glm::vec3(1), true);
    eng::Clock::Main().SetTimeScale(0.0f);
    runner.RunFrames(20);
    EXPECT_EQ(box->GetTransform().Position().y, 10.0f);
    eng::Clock::Main().SetTimeScale(1.0f);
    runner.RunFrames(45);
    // Fifty steps in 45 frames: some frames run more than one. The total also shows that the 20
    // frames at time scale zero added none.
    EXPECT_EQ(loop.FixedStepCount(), 50u);
    // The velocity grows before each move, so the drop is g * dt² * (1 + 2 + ... + 50), about
    // 5.003 m.
    EXPECT_NEAR(box->GetTransform().Position().y, 10.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
}

// A small race: four racers driven forward over a track with bumps, positions every step.
std::vector<float> RunRace(PhysicsTest& t) {
    // Both runs must start from the same empty world, as leftover solver or contact state could
    // change the last bits.
    eng::PhysicsWorld::Main().Reset();
    // Segments are 10 m long and 10 m apart, so the track is unbroken from z -5 to 95.
    for (int i = 0; i < 10; ++i) t.Box("Segment", glm::vec3(0, -0.5f, i * 10.0f), glm::vec3(10, 1, 10));
    // Bumps stand 0.3 m above the track at z 7, 14, 21 and 28, each 1 m further along x.
    for (int i = 1; i < 5; ++i) t.Box("Bump", glm::vec3(i - 2.5f, 0.1f, i * 7.0f), glm::vec3(0.8f, 0.4f, 0.8f));
    std::vector<eng::Rigidbody*> racers;
    for (int i = 0; i < 4; ++i) {
        auto* racer = t.Box("Racer", glm::vec3(i * 1.5f - 2.25f, 0.6f, 0), glm::vec3(1, 1, 2), true);
        racers.push_back(racer->GetComponent<eng::Rigidbody>());
    }
    std::vector<float> out;
    for (int step = 0; step < 300; ++step) {
        // Applied again before each step because a force lasts for one step only. Each racer gets
        // 1 m/s² more than the one before, so they spread out.
        for (size_t i = 0; i < racers.size(); ++i)
            racers[i]->AddForce(glm::vec3(0, 0, 8.0f + i), eng::ForceMode::Acceleration);
        t.Steps(1);
        for (auto* r : racers) {
            const glm::vec3 p = r->GetTransform().Position();
            const glm::quat q = r->GetTransform().Rotation();
            // Seven floats per racer and step: 300 steps of 4 racers give 8400.
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
    }
    // Clears the objects and frees them at once, so the second run does not meet the first one's
    // track. The racer pointers are dead after this.
    eng::SceneManager::Main().UnloadAll();
    eng::Lifecycle::Main().ProcessDestroyed();
    return out;
}

TEST_F(PhysicsWorldTest, TwoIdenticalRunsGiveBitIdenticalResults) {
    const std::vector<float> first = RunRace(*this);
    const std::vector<float> second = RunRace(*this);
    // memcmp reads the first run's length from both buffers, so the sizes must match first.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, not values: even 0 against -0 counts as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The last seven floats belong to the fourth racer, so the fifth from the end is its z.
    EXPECT_GT(first[first.size() - 5], 50.0f); // they did drive
}

TEST_F(PhysicsWorldTest, ResetStartsAFreshWorldThatLiveComponentsRejoin) {
    World().SetGravity(glm::vec3(0, -1, 0));
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    auto* box = Box("Box", glm::vec3(0, 0.5f, 0), glm::vec3(1), true);
    Steps(5);
    World().Reset();
    // The world is empty right after the reset although both objects still live; they join again
    // in the next step.
    EXPECT_EQ(World().CollisionObjectCount(), 0);
    // Reset also puts back the default gravity.
    EXPECT_EQ(World().Gravity(), glm::vec3(0, -9.81f, 0));
    Steps(50);
    EXPECT_EQ(World().CollisionObjectCount(), 2);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, ANonPositiveStepDoesNothing) {
    auto* box = Box("Box", glm::vec3(0, 1, 0), glm::vec3(1), true);
    // Calls Step directly, as the Steps helper passes only the fixed step length.
    World().Step(0.0f);
    World().Step(-0.02f);
    EXPECT_EQ(box->GetTransform().Position().y, 1.0f);
}

TEST_F(PhysicsWorldTest, AFloorDeepInTheHierarchyMovesWithItsTopmostParent) {
    // Ten levels up: past the chain levels a collider keeps inline.
    eng::GameObject* root = eng::GameObject::Create("Root");
    eng::GameObject* parent = root;
    for (int level = 0; level < 9; ++level) parent = eng::GameObject::Create("Level" + std::to_string(level), parent);
    PhysicsTest::Box("Floor", {0, 0, 0}, {4, 1, 4}, false, parent);
    eng::GameObject* box = PhysicsTest::Box("Box", {0, 1.2f, 0}, glm::vec3(1.0f), true);
    Steps(50);
    const float resting = box->GetTransform().Position().y;
    // The floor's top is at 0.5, so the box rests with its centre at 1.
    EXPECT_NEAR(resting, 1.0f, 0.05f);

    // Only the topmost object is written. The floor's top goes down to -4.5, and the box must fall
    // after it.
    root->GetTransform().SetPosition({0, -5, 0});
    Steps(50);
    EXPECT_LT(box->GetTransform().Position().y, resting - 3.0f) << "the floor stayed where it was";
}

} // namespace
