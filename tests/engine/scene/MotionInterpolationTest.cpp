/*
 * Drives the frame loop through a headless runner and compares where the motion interpolation
 * draws a transform with where the simulation has put it. Each test tracks some transforms, moves
 * them in a physics step callback or directly, and reads the drawn pose back from the render
 * matrix. Tracking lives in one shared object, so the counts in the last test hold only if earlier
 * tests left nothing tracked.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/MotionInterpolation.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using eng::GameObject;
using eng::MotionInterpolation;

struct MotionInterpolationTest : scenetest::SceneTest {
    eng::FrameLoop loop;
    eng::HeadlessRunner runner{loop};
    MotionInterpolation& motion = MotionInterpolation::Main();

    // glm matrices are stored by column, and column 3 holds the translation, so this is the drawn
    // world z.
    float DrawnZ(const GameObject& o) const { return motion.RenderMatrix(o.GetTransform())[3].z; }
};

// A body moving 1 unit a step, 50 steps a second, seen at 45 frames a second: drawn where the
// steps leave it, every ninth frame jumps two units; drawn between steps, every frame 50/45.
TEST_F(MotionInterpolationTest, ABodyMovingAtAnEvenSpeedIsDrawnMovingEvenly) {
    GameObject* body = GameObject::Create("Body");
    GameObject* wheel = GameObject::Create("Wheel", body);
    wheel->GetTransform().SetLocalPosition({0, 0, 0.5f});
    motion.Track(body->GetTransform());
    loop.SetPhysicsStep([&](float) { body->GetTransform().Translate({0, 0, 1}); });
    runner.RunFrames(10);
    float lastBody = DrawnZ(*body);
    // Ninety frames last two seconds and hold 100 steps, so ten of them run two steps; undoing the
    // interpolation would show 2 there, far outside the tolerance.
    for (int frame = 0; frame < 90; ++frame) {
        runner.Step();
        const float z = DrawnZ(*body), w = DrawnZ(*wheel);
        EXPECT_NEAR(z - lastBody, 50.0f / 45.0f, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(w - z, 0.5f, 1e-4f); // children follow the drawn pose
        EXPECT_LE(z, body->GetTransform().Position().z + 1e-4f); // never ahead of the simulation
        lastBody = z;
    }
}

TEST_F(MotionInterpolationTest, WhatMovedOutsideTheStepsOrJumpedIsDrawnWhereItIs) {
    GameObject* body = GameObject::Create("Body");
    motion.Track(body->GetTransform());
    loop.SetPhysicsStep([&](float) { body->GetTransform().Translate({0, 0, 1}); });
    runner.RunFrames(5);
    // Proves the drawn pose lags here; without that the equalities below would hold even with no
    // special handling.
    ASSERT_LT(DrawnZ(*body), body->GetTransform().Position().z);

    body->GetTransform().SetPosition({3, 0, 100}); // placed between frames
    EXPECT_FLOAT_EQ(DrawnZ(*body), 100.0f);

    loop.SetPhysicsStep([&](float) { body->GetTransform().Translate({0, 0, 50}); }); // a teleport in a step
    runner.Step();
    EXPECT_FLOAT_EQ(DrawnZ(*body), body->GetTransform().Position().z);

    GameObject* untracked = GameObject::Create("Scenery");
    untracked->GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(motion.RenderMatrix(untracked->GetTransform()), untracked->GetTransform().LocalToWorldMatrix());
}

TEST_F(MotionInterpolationTest, ADestroyedTransformIsNoLongerTracked) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    motion.Track(a->GetTransform());
    motion.Track(b->GetTransform());
    // Tracking the same transform twice must not add a second entry.
    motion.Track(b->GetTransform());
    EXPECT_EQ(motion.TrackedCount(), 2u);
    eng::Destroy(a);
    // Destroy is completed during a frame, so the count is read only after one has run.
    runner.Step();
    EXPECT_EQ(motion.TrackedCount(), 1u);
    EXPECT_TRUE(motion.IsTracked(b->GetTransform()));
    runner.RunFrames(3); // snapshots walk only live transforms
    eng::Destroy(b);
    runner.Step();
    EXPECT_EQ(motion.TrackedCount(), 0u);
}

} // namespace
