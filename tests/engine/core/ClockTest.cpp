/*
 * Drives the shared main clock from a virtual time source, so that each test picks its own frame
 * lengths; Frame() moves the source before BeginFrame() samples it.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace {

struct ClockTest : ::testing::Test {
    // The start is in microseconds: five seconds later UtcSeconds() reads 1'700'000'005.
    std::shared_ptr<eng::VirtualTimeSource> source = std::make_shared<eng::VirtualTimeSource>(1'700'000'000'000'000);
    eng::Clock& clock = eng::Clock::Main();
    void SetUp() override { clock.SetSource(source); }
    void TearDown() override { clock.SetSource(std::make_shared<eng::VirtualTimeSource>()); }
    void Frame(double seconds) {
        source->Advance(seconds);
        clock.BeginFrame();
    }
};

TEST_F(ClockTest, ScaledAndUnscaledTimeAdvanceTogetherUntilScaleChanges) {
    Frame(0.1);
    clock.SetTimeScale(0.0f);
    Frame(0.2);
    clock.SetTimeScale(2.0f);
    Frame(0.1);
    EXPECT_NEAR(clock.UnscaledTime(), 0.4, 1e-6);
    // 0.1 s at scale 1, 0.2 s at scale 0 and 0.1 s at scale 2 add up to 0.3 s.
    EXPECT_NEAR(clock.Time(), 0.1 + 0.0 + 0.2, 1e-6);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.2f);
    EXPECT_EQ(clock.FrameCount(), 3u);
}

TEST_F(ClockTest, AStallIsCappedButStartupTimeAndWallClockKeepTheTruth) {
    Frame(5.0);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), eng::Clock::kMaximumDeltaTime);
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 5.0);
    EXPECT_EQ(clock.UtcSeconds(), 1'700'000'005u);
}

TEST_F(ClockTest, NegativeTimeScaleIsTreatedAsFrozen) {
    clock.SetTimeScale(-1.0f);
    Frame(0.1);
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
}

} // namespace
