/*
 * Checks the transform arithmetic: the order of Euler turns, how local values combine through
 * parents into world values, and what changing the parent preserves. The tests build small
 * hierarchies with numbers simple enough to work out by hand and compare vectors within a
 * tolerance, as the rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using eng::GameObject;
using eng::Transform;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
    // The tolerance of 1e-4 is absolute and applies to each component. On failure both vectors are
    // printed, which a plain bool would not allow.
    if (glm::all(glm::epsilonEqual(a, b, 1e-4f))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

struct TransformTest : scenetest::SceneTest {};

TEST_F(TransformTest, EulerAnglesTurnAboutYThenXThenZAsDocumented) {
    // Yaw 90 turns the track direction +z towards +x.
    EXPECT_TRUE(Near(Transform::Euler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    // Pitch 90 tips +z down to -y.
    EXPECT_TRUE(Near(Transform::Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));
    // Roll first, then pitch, then yaw.
    const glm::quat composed =
        Transform::Euler({0, 90, 0}) * Transform::Euler({90, 0, 0}) * Transform::Euler({0, 0, 30});
    // A quaternion product applies its rightmost factor first, so roll comes first. The vector has
    // three different components, so that a wrong order shows.
    EXPECT_TRUE(Near(Transform::Euler({90, 90, 30}) * glm::vec3(1, 2, 3), composed * glm::vec3(1, 2, 3)));
}

TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
    GameObject* track = GameObject::Create("Track");
    track->GetTransform().SetLocalPosition({10, 0, 0});
    track->GetTransform().SetLocalRotation(Transform::Euler({0, 90, 0}));
    track->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* segment = GameObject::Create("Segment", track);
    segment->GetTransform().SetLocalPosition({0, 1, 5});
    segment->GetTransform().SetLocalScale({1, 3, 1});
    GameObject* marker = GameObject::Create("Marker", segment);
    marker->GetTransform().SetLocalPosition({1, 0, 0});

    Transform& t = marker->GetTransform();
    // Segment: (10,0,0) + yaw90 * (2 * (0,1,5)) = (20, 2, 0); marker: + yaw90 * (2*(1,0,0)) = (20, 2, -2).
    EXPECT_TRUE(Near(segment->GetTransform().Position(), {20, 2, 0}));
    EXPECT_TRUE(Near(t.Position(), {20, 2, -2}));
    // Scales multiply down the chain: the track's 2 times the segment's (1, 3, 1), with the marker
    // left at 1.
    EXPECT_TRUE(Near(t.LossyScale(), {2, 6, 2}));
    EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(glm::vec3(t.LocalToWorldMatrix() * glm::vec4(0, 0, 0, 1)), t.Position()));
    EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint({0.5f, -2, 7})), {0.5f, -2, 7}));

    // The setter takes a world position, so it has to be converted through both parents' scale and
    // rotation for the getter to return the same point.
    t.SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(t.Position(), {0, 0, 0}));
    t.SetRotation(Transform::Euler({0, 180, 0}));
    EXPECT_TRUE(Near(t.Forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(t.LocalRotation() * glm::vec3(0, 0, 1), {1, 0, 0})); // 180 less the parent's 90
}

TEST_F(TransformTest, SetParentKeepsTheWorldOrTheLocalValuesAsAsked) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetLocalPosition({0, 0, 100});
    a->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("B");
    b->GetTransform().SetLocalPosition({1, 2, 3});
    b->GetTransform().SetLocalScale({4, 4, 4});

    ASSERT_TRUE(b->SetParent(a, true));
    EXPECT_TRUE(Near(b->GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(b->GetTransform().LossyScale(), {4, 4, 4}));
    // The parent's offset comes off first, then its scale: (1, 2, 3 - 100) / 2 = (0.5, 1, -48.5).
    EXPECT_TRUE(Near(b->GetTransform().LocalPosition(), {0.5f, 1, -48.5f}));

    ASSERT_TRUE(b->SetParent(nullptr, false));
    EXPECT_EQ(b->Parent(), nullptr);
    // With false the local values stay, so without a parent they become the world position and the
    // object moves.
    EXPECT_TRUE(Near(b->GetTransform().Position(), {0.5f, 1, -48.5f}));
    // An object without a parent still belongs to a scene, here the active one.
    EXPECT_EQ(b->GetScene(), &eng::SceneManager::Main().ActiveScene());
}

} // namespace
