/*
 * Checks that time since the start follows the wall clock, by advancing virtual time 2.5 seconds
 * at a time scale of zero.
 */
#include "game/app/TimeHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/app/TimeTool.h"

namespace {

TEST(TimeHelperTest, CountsWallTimeFromTheStartEvenWhileTheGameIsPaused) {
    eng::VirtualTimeSource* clock = eng::Clock::Main().Virtual();
    ASSERT_NE(clock, nullptr);
    TimeHelper::ResetInstance();
    const DateTime start = TimeHelper::m_StartTime();
    EXPECT_EQ(start, TimeTool::GetDatetimeFromUtcsecond(TimeTool::GetUtcSecond()));

    eng::Clock::Main().SetTimeScale(0.0f);
    clock->Advance(2.5);
    EXPECT_NEAR(TimeHelper::realtimeSinceStartup(), 2.5f, 1e-4f);
    EXPECT_EQ(TimeHelper::m_StartTime(), start);
    // The main clock is shared with other tests, so normal speed has to come back.
    eng::Clock::Main().SetTimeScale(1.0f);
}

} // namespace
