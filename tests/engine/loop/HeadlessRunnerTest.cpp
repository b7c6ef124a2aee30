/*
 * Checks that HeadlessRunner turns conditions and seconds into exact numbers of frames, each as
 * long as the loop's target rate asks, on virtual time.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

struct HeadlessRunnerTest : scenetest::SceneTest {
    eng::FrameLoop loop;
};

TEST_F(HeadlessRunnerTest, RunsUntilThePredicateHoldsOrTheFramesRunOut) {
    eng::HeadlessRunner runner(loop);
    EXPECT_TRUE(runner.RunUntil([&] { return loop.FixedStepCount() >= 10; }, 100));
    EXPECT_EQ(runner.FramesRun(), 9u); // 9 frames of 1/45 s hold 10 steps of 0.02 s
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 5));
    EXPECT_EQ(runner.FramesRun(), 14u);
    // The condition is tested before a frame is run, so one that already holds costs no frame.
    EXPECT_TRUE(runner.RunUntil([] { return true; }, 5));
    EXPECT_EQ(runner.FramesRun(), 14u);
}

TEST_F(HeadlessRunnerTest, AdvancesTheVirtualClockByOneFramePerFrame) {
    eng::HeadlessRunner runner(loop);
    runner.RunSeconds(2.0);
    // 2 s at 45 frames a second are 90 frames, and 2 s / 0.02 s are 100 fixed steps.
    EXPECT_EQ(runner.FramesRun(), 90u);
    EXPECT_NEAR(eng::Clock::Main().Time(), 2.0, 1e-5);
    EXPECT_EQ(loop.FixedStepCount(), 100u);

    loop.SetTargetFrameRate(30);
    eng::HeadlessRunner slower(loop);
    EXPECT_DOUBLE_EQ(slower.FrameSeconds(), 1.0 / 30);
}

TEST_F(HeadlessRunnerTest, PutsARealClockOnVirtualTime) {
    eng::Clock::Main().SetSource(std::make_shared<eng::RealTimeSource>());
    eng::HeadlessRunner runner(loop);
    // Building the runner is what swaps the real source for a virtual one; nothing else here asks
    // for it.
    ASSERT_NE(eng::Clock::Main().Virtual(), nullptr);
    runner.Step();
    EXPECT_NEAR(eng::Clock::Main().UnscaledDeltaTime(), 1.0f / 45, 1e-6);
}

} // namespace
