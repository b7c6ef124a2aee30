/*
 * Builds box colliders on static objects, bodies and children, runs the world for a fixed number
 * of steps and reads the transforms back. The resting height shows which shape the simulation
 * really used, since a box settles at half its height above the surface under it. Other tests
 * change a scale, a position, the active flag or a material between steps and check that the next
 * steps pick it up. The shared fixture empties the scenes and resets the world around each test.
 */
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using physicstest::PhysicsTest;

struct BoxColliderTest : PhysicsTest {};

// Compares axis by axis, so a failure names the component that is off.
void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// World centre: the parent at x 10 plus the child's offset 1 times scale 2 gives 12, and the box
// centre 0.5 times 2 gives y 1. The size (1, 2, 4) doubles to (2, 4, 8), and the quarter turn
// about y swaps x and z. No step runs here, so the bounds have to come from the current transforms
// and not from the simulated body.
TEST_F(BoxColliderTest, BoundsOfAMovedScaledRotatedChildAreRightBeforeAnyStep) {
    auto* parent = eng::GameObject::Create("Segment");
    parent->GetTransform().SetPosition(glm::vec3(10, 0, 0));
    parent->GetTransform().SetLocalScale(glm::vec3(2));
    auto* child = eng::GameObject::Create("Block", parent);
    child->GetTransform().SetLocalPosition(glm::vec3(1, 0, 0));
    child->GetTransform().SetLocalEulerAngles(glm::vec3(0, 90, 0));
    auto* box = child->AddComponent<eng::BoxCollider>();
    box->SetCenter(glm::vec3(0, 0.5f, 0));
    box->SetSize(glm::vec3(1, 2, 4));

    eng::Bounds b = box->GetBounds();
    ExpectVecNear(b.center, glm::vec3(12, 1, 0));
    ExpectVecNear(b.size, glm::vec3(8, 4, 2)); // scaled by 2, x and z swapped by the turn

    // Only the parent is written; the child's bounds must follow: x 0 + 2, y 5 + 1.
    parent->GetTransform().SetPosition(glm::vec3(0, 5, 0));
    ExpectVecNear(box->GetBounds().center, glm::vec3(2, 6, 0));
}

TEST_F(BoxColliderTest, ABoxRestsOnAStaticCollider) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    auto* box = Box("Box", glm::vec3(0, 2, 0), glm::vec3(1), true);
    // Three seconds, far more than the 1.5 m drop needs, so the box has landed and settled.
    Steps(150);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST_F(BoxColliderTest, AFastFallDoesNotPassThroughAThinFloor) {
    // 40 units/s is 0.8 per step: more than the box and the floor together.
    Box("Floor", glm::vec3(0, -0.1f, 0), glm::vec3(10, 0.2f, 10));
    auto* box = Box("Box", glm::vec3(0, 3, 0), glm::vec3(0.5f), true);
    box->GetComponent<eng::Rigidbody>()->SetVelocity(glm::vec3(0, -40, 0));
    Steps(50);
    // The floor's top is at y 0 and the box is 0.5 high, so it rests at 0.25. A box that slipped
    // through would be far below.
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.05f);
}

TEST_F(BoxColliderTest, TheTransformScaleScalesTheBox) {
    // Unscaled, the ground would end at x = 0.5 and the box would fall past it.
    auto* ground = Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(1));
    // The ground now reaches x = 2, and the box covers 1.25 to 1.75, so it lands.
    ground->GetTransform().SetLocalScale(glm::vec3(4, 1, 4));
    auto* box = Box("Box", glm::vec3(1.5f, 1, 0), glm::vec3(0.5f), true);
    Steps(100);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.02f);
    // Scaling it later at run time takes effect too.
    ground->GetTransform().SetLocalScale(glm::vec3(1, 1, 1));
    // Back at scale 1 the ground ends at 0.5 again. The box has nothing under it and falls for a
    // second.
    Steps(50);
    EXPECT_LT(box->GetTransform().Position().y, -1.0f);
}

TEST_F(BoxColliderTest, AStaticColliderFollowsItsTransform) {
    auto* ground = Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(4, 1, 4));
    auto* box = Box("Box", glm::vec3(0, 0.5f, 0), glm::vec3(1), true);
    Steps(20);
    // Moves the ground sideways through its transform alone. The box falls only if the static
    // collider's place in the world is brought up to date.
    ground->GetTransform().SetPosition(glm::vec3(0, -0.5f, 50));
    Steps(50);
    EXPECT_LT(box->GetTransform().Position().y, -1.0f);
}

TEST_F(BoxColliderTest, CollidersOnABodyAndItsChildrenMakeOneCompoundBody) {
    Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    auto* racer = eng::GameObject::Create("Racer");
    racer->GetTransform().SetPosition(glm::vec3(0, 3, 0));
    // The wheel gets no Rigidbody of its own, so its collider has to attach to the nearest body
    // above it, the racer's.
    auto* body = racer->AddComponent<eng::Rigidbody>();
    racer->AddComponent<eng::BoxCollider>()->SetSize(glm::vec3(1, 0.5f, 2));
    auto* wheel = eng::GameObject::Create("Wheel", racer);
    wheel->GetTransform().SetLocalPosition(glm::vec3(0, -1, 0));
    auto* wheelBox = wheel->AddComponent<eng::BoxCollider>();
    wheelBox->SetSize(glm::vec3(0.5f));
    EXPECT_EQ(wheelBox->AttachedRigidbody(), body);
    EXPECT_EQ(racer->GetComponent<eng::BoxCollider>()->AttachedRigidbody(), body);

    Steps(150);
    EXPECT_EQ(World().CollisionObjectCount(), 2); // the ground and one body
    EXPECT_EQ(body->Colliders().size(), 2u);
    // It stands on the wheel's box, one metre below the body.
    EXPECT_NEAR(racer->GetTransform().Position().y, 1.25f, 0.03f);
    // The wheel's box is 0.5 high, so its centre stands at 0.25 and the racer, 1 m above it, at
    // 1.25.
    EXPECT_NEAR(wheel->GetTransform().Position().y, 0.25f, 0.03f);
}

TEST_F(BoxColliderTest, ACollidersAddedAtRunTimeTakesPart) {
    auto* box = Box("Box", glm::vec3(0, 2, 0), glm::vec3(1), true);
    // Lets the world run before the floor exists; the box has fallen only about 6 cm by then.
    Steps(5);
    auto* floor = eng::GameObject::Create("Floor");
    floor->GetTransform().SetPosition(glm::vec3(0, -0.5f, 0));
    auto* collider = floor->AddComponent<eng::BoxCollider>();
    collider->SetSize(glm::vec3(6, 1, 6));
    Steps(150);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
    // No Rigidbody on the floor or above it: the collider is static and reports null.
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
}

TEST_F(BoxColliderTest, AnInactiveColliderLeavesTheWorldUntilActiveAgain) {
    auto* ground = Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    auto* box = Box("Box", glm::vec3(0, 0.5f, 0), glm::vec3(1), true);
    Steps(5);
    ground->SetActive(false);
    Steps(10);
    // Only the box is left in the world; the inactive ground is taken out, not just ignored in
    // contacts.
    EXPECT_EQ(World().CollisionObjectCount(), 1);
    // Ten steps of free fall are about 0.22 m, which takes the box from 0.5 to roughly 0.28.
    EXPECT_LT(box->GetTransform().Position().y, 0.4f);
    ground->SetActive(true);
    Steps(1);
    EXPECT_EQ(World().CollisionObjectCount(), 2);
}

// Slides a box at 5 m/s over a floor of the given material; returns how far it went.
float SlideDistance(physicstest::PhysicsTest& t, std::shared_ptr<eng::PhysicsMaterial> material) {
    auto* floor = t.Box("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(4, 1, 100));
    // Both surfaces get the same material, so neither brings the default friction into the ice
    // run. Null stands for the default on both.
    floor->GetComponent<eng::BoxCollider>()->SetMaterial(material);
    auto* box = t.Box("Box", glm::vec3(0, 0.5f, 0), glm::vec3(1), true);
    box->GetComponent<eng::BoxCollider>()->SetMaterial(material);
    // Lets the box settle on the floor before it is pushed, so friction acts from the first
    // sliding step.
    t.Steps(5);
    box->GetComponent<eng::Rigidbody>()->SetVelocity(glm::vec3(0, 0, 5));
    t.Steps(100);
    // The box starts at z 0, so its z is the distance covered.
    const float z = box->GetTransform().Position().z;
    // A second call builds its floor and box in the same place; these must be gone by then.
    eng::Destroy(floor);
    eng::Destroy(box);
    return z;
}

TEST_F(BoxColliderTest, MaterialFrictionIsUsed) {
    test::TempDir dir;
    dir.Write("PhysicMaterial/Ice.json", R"({"dynamicFriction": 0, "staticFriction": 0, "bounciness": 0})");
    eng::Resources::SetRoots(dir.Path());
    auto* probe = eng::GameObject::Create("Probe")->AddComponent<eng::BoxCollider>();
    probe->SetMaterialPath({"PhysicMaterial/Ice"});
    // Stops the test here on a failed load, as the next line reads through the pointer.
    ASSERT_NE(probe->Material(), nullptr);
    EXPECT_EQ(probe->Material()->dynamicFriction, 0.0f);
    const float onIce = SlideDistance(*this, probe->Material());
    const float onDefault = SlideDistance(*this, nullptr);
    // Without friction the speed stays 5 m/s: 100 steps of 0.02 s give 10 m. The default material
    // must stop the box in under half of that.
    EXPECT_NEAR(onIce, 5.0f * 100 * eng::Clock::kFixedDeltaTime, 0.1f);
    EXPECT_LT(onDefault, onIce * 0.5f);
}

TEST_F(BoxColliderTest, AMissingMaterialIsLoggedAndFallsBackToTheDefault) {
    // Has to exist before the path is set, or a warning logged during the load would be missed.
    test::LogCapture log;
    auto* box = eng::GameObject::Create("Crate")->AddComponent<eng::BoxCollider>();
    box->SetMaterialPath({"PhysicMaterial/Nowhere"});
    EXPECT_EQ(box->Material(), nullptr);
    // The warning must name both the object and the path, so the bad reference can be found in a
    // scene.
    EXPECT_TRUE(log.Has("Crate", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("PhysicMaterial/Nowhere", eng::LogLevel::Warning));
}

} // namespace
