/*
 * Checks that the game clock stops between Suspend and Resume and continues from the same reading,
 * while the wall clock keeps the real date.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/SuspendableTimeSource.h"

namespace {

TEST(SuspendableTimeSourceTest, TimeStandsStillWhileSuspendedAndGoesOnFromThereAfter) {
    eng::SuspendableTimeSource source;
    source.Suspend();
    const double at = source.Seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(source.Seconds(), at);
    source.Suspend(); // twice is once
    source.Resume();
    const double resumed = source.Seconds();
    EXPECT_GE(resumed, at);
    // Less than the 30 ms slept, so a clock that counted the pause would fail.
    EXPECT_LT(resumed - at, 0.025) << "the 30 ms away are not counted";
    source.Resume();
    EXPECT_FALSE(source.Suspended());
    EXPECT_GT(source.WallMicros(), int64_t{1'600'000'000} * 1'000'000) << "the wall clock keeps the real date";
}

} // namespace
