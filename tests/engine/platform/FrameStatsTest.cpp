/*
 * Feeds FrameStats a known series of frames and checks the figures against hand-worked values,
 * then checks that the process readings move and stay plausible.
 */
#include <gtest/gtest.h>

#include "engine/platform/FrameStats.h"
#include "engine/platform/ProcessStats.h"

namespace {

using eng::FrameStats;

TEST(FrameStatsTest, PercentilesAreNearestRankAndFpsCountsWholeFrames) {
    FrameStats stats;
    EXPECT_EQ(stats.FrameMs(0.99), 0.0);
    EXPECT_EQ(stats.Fps(), 0.0);
    for (int i = 1; i <= 100; ++i) stats.Add({i / 1000.0, i / 2000.0, 0.001});
    EXPECT_DOUBLE_EQ(stats.FrameMs(0.50), 50.0);
    EXPECT_DOUBLE_EQ(stats.FrameMs(0.99), 99.0);
    EXPECT_DOUBLE_EQ(stats.FrameMs(1.0), 100.0);
    EXPECT_DOUBLE_EQ(stats.BusyMs(0.50), 25.0);
    EXPECT_NEAR(stats.MeanOwnCpuMs(), 1.0, 1e-9);
    // Strictly longer: the frames of 31 to 100 ms count, the one of exactly 30 ms does not.
    EXPECT_EQ(stats.LongerThan(30.0), 70u);
    // The frames 1 + 2 + ... + 100 ms add up to 5.05 s.
    EXPECT_NEAR(stats.Fps(), 100.0 / 5.05, 1e-9);
}

TEST(FrameStatsTest, TheProcessReportsItsOwnCpuAgeAndMemory) {
    const double before = eng::ProcessStats::ThreadCpuSeconds();
    // volatile keeps the compiler from dropping the loop, which has to burn CPU time.
    volatile double sink = 0.0;
    for (int i = 0; i < 2'000'000; ++i) sink = sink + i * 0.5;
    EXPECT_GT(eng::ProcessStats::ThreadCpuSeconds(), before);
    const double age = eng::ProcessStats::SecondsSinceProcessStart();
    EXPECT_GE(age, 0.0);
    EXPECT_LT(age, 3600.0);
    EXPECT_GT(eng::ProcessStats::PeakResidentBytes(), 1024u * 1024u);
}

} // namespace
