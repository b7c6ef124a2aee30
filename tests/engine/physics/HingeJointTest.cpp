/*
 * Hangs planks from hinges and lets them swing until drag brings them to rest, then compares where
 * they hang with the geometry. A hinge with no connected body holds its plank to a fixed point in
 * the world; with one, it links two planks into a chain. The remaining tests cover a connected
 * body that is destroyed and a hinge on an object without a body.
 */
#include "engine/physics/HingeJoint.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsTest;

struct HingeJointTest : PhysicsTest {
    // A plank lying flat whose hinge sits `reach` metres ahead of its centre along +z.
    eng::GameObject* Plank(const std::string& name, glm::vec3 position, float reach) {
        auto* plank = Box(name, position, glm::vec3(1, 0.1f, 0.4f), true);
        plank->GetComponent<eng::Rigidbody>()->SetAngularDrag(5.0f);
        plank->GetComponent<eng::Rigidbody>()->SetDrag(2.0f); // settles the swing
        auto* hinge = plank->AddComponent<eng::HingeJoint>();
        // The anchor is in the plank's own space, so it turns with the plank.
        hinge->SetAnchor(glm::vec3(0, 0, reach));
        return plank;
    }
};

TEST_F(HingeJointTest, APlankSwingsDownAndHangsBelowItsAnchor) {
    auto* plank = Plank("Plank", glm::vec3(0, 5, 0), 1.0f);
    const glm::vec3 anchor(0, 5, 1);
    float worst = 0.0f;
    for (int i = 0; i < 1500; ++i) {
        Steps(1);
        // Tracks the largest drift of the centre from its 1 m circle around the anchor over the
        // whole swing, not just at the end.
        worst = std::max(worst, std::abs(glm::length(plank->GetTransform().Position() - anchor) - 1.0f));
    }
    EXPECT_TRUE(plank->GetComponent<eng::HingeJoint>()->IsActive());
    EXPECT_LT(worst, 0.02f);
    const glm::vec3 p = plank->GetTransform().Position();
    // At rest the centre hangs 1 m straight below the anchor (0, 5, 1).
    EXPECT_NEAR(p.y, 4.0f, 0.05f);
    EXPECT_NEAR(p.z, 1.0f, 0.05f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f); // it only turns about the hinge axis (x)
}

TEST_F(HingeJointTest, AChainOfPlanksHangsFromTheWorld) {
    auto* top = Plank("Top", glm::vec3(0, 5, 0), 0.5f);
    auto* bottom = Plank("Bottom", glm::vec3(0, 5, -1), 0.5f);
    // Bottom's anchor is at z -0.5, which is also the rear end of Top's reach. Hanging, Top's
    // centre is 0.5 below y 5 and Bottom's a further 1 m down, at 3.5.
    bottom->GetComponent<eng::HingeJoint>()->SetConnectedBody(top->GetComponent<eng::Rigidbody>());
    Steps(1500);
    EXPECT_EQ(World().ConstraintCount(), 2);
    EXPECT_NEAR(top->GetTransform().Position().y, 4.5f, 0.05f);
    EXPECT_NEAR(bottom->GetTransform().Position().y, 3.5f, 0.05f);
    EXPECT_NEAR(bottom->GetTransform().Position().z, 0.5f, 0.05f);
}

TEST_F(HingeJointTest, DestroyingTheConnectedBodyLetsThePlankFall) {
    auto* top = Plank("Top", glm::vec3(0, 5, 0), 0.5f);
    auto* bottom = Plank("Bottom", glm::vec3(0, 5, -1), 0.5f);
    bottom->GetComponent<eng::HingeJoint>()->SetConnectedBody(top->GetComponent<eng::Rigidbody>());
    Steps(50);
    eng::Destroy(top);
    Steps(100);
    // Both hinges are gone: Top's own and the one that led to it. Bottom's must not turn into a
    // hinge to the world, or the plank would stay up.
    EXPECT_EQ(World().ConstraintCount(), 0);
    EXPECT_LT(bottom->GetTransform().Position().y, 0.0f);
    eng::Lifecycle::Main().ProcessDestroyed();
    Steps(1);
}

TEST_F(HingeJointTest, WithoutARigidbodyItIsLoggedOnceAndDoesNothing) {
    test::LogCapture log;
    auto* post = eng::GameObject::Create("Post");
    post->AddComponent<eng::HingeJoint>();
    Steps(3);
    // Three steps, one warning: the failure is not logged again on each step.
    EXPECT_EQ(log.Count("Post", eng::LogLevel::Warning), 1);
    EXPECT_EQ(World().ConstraintCount(), 0);
    // A zero vector has no direction, so it is refused and the x axis stays. Set after the count
    // above, so it cannot affect it.
    post->GetComponent<eng::HingeJoint>()->SetAxis(glm::vec3(0));
    EXPECT_EQ(post->GetComponent<eng::HingeJoint>()->Axis(), glm::vec3(1, 0, 0));
}

} // namespace
