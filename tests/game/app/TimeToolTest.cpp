/*
 * Checks the conversion from UTC seconds to local dates and the day arithmetic built on it. Wall
 * time comes from a virtual source set on the main clock, and ScopedTimeZone fixes the process's
 * time zone, so results do not depend on the machine. Both are process-wide state, which is why
 * the zone is restored by a destructor and the clock gets a new source at the end of its test.
 */
#include "game/app/TimeTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace {

// Pins the local time zone for one test, with POSIX rules so no zone database is needed.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied before setenv runs, since the text getenv returns may be changed by it.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", tz, 1);
        // Makes the C library take up the changed TZ.
        tzset();
    }
    ~ScopedTimeZone() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable again.
    std::optional<std::string> _old;
};

constexpr uint32_t kNov14_2023_221320Utc = 1700000000;

// Leaves the second and the day of the year at their defaults, so a comparison of whole dates has
// to fill them in.
DateTime Date(int year, int month, int day, int hour = 0, int minute = 0) {
    DateTime dt;
    dt.year = year;
    dt.month = month;
    dt.day = day;
    dt.hour = hour;
    dt.minute = minute;
    return dt;
}

TEST(TimeToolTest, UtcSecondReadsTheEngineWallClock) {
    // The source counts microseconds; the extra 250000 starts it a quarter second in, which the
    // reading drops.
    auto source = std::make_shared<eng::VirtualTimeSource>(int64_t{kNov14_2023_221320Utc} * 1000000 + 250000);
    eng::Clock::Main().SetSource(source);
    EXPECT_EQ(TimeTool::GetUtcSecond(), kNov14_2023_221320Utc);
    // 0.25 plus 0.8 passes one more full second, so the reading grows by 86400 + 1.
    source->Advance(TimeTool::DAY_SECOND + 0.8);
    EXPECT_EQ(TimeTool::GetUtcSecond(), kNov14_2023_221320Utc + 86401u);
    eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
}

TEST(TimeToolTest, DatetimeIsInTheLocalTimeZone) {
    {
        ScopedTimeZone utc("UTC0");
        const DateTime dt = TimeTool::GetDatetimeFromUtcsecond(kNov14_2023_221320Utc);
        DateTime expected = Date(2023, 11, 14, 22, 13);
        expected.second = 20;
        // 304 days up to the end of October, plus 14.
        expected.dayOfYear = 318;
        EXPECT_EQ(dt, expected);
    }
    {
        // POSIX offsets count westward, so -8 lies east: 22:13 plus eight hours is 06:13.
        ScopedTimeZone plusEight("CST-8"); // UTC+8: already the next morning
        const DateTime dt = TimeTool::GetDatetimeFromUtcsecond(kNov14_2023_221320Utc);
        EXPECT_EQ(dt.day, 15);
        EXPECT_EQ(dt.hour, 6);
        EXPECT_EQ(dt.dayOfYear, 319);
    }
    {
        // Summer time applies to the date converted, not to 1970.
        ScopedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
        // 09:46 plus the two hours of summer time; the winter offset would give 10.
        EXPECT_EQ(TimeTool::GetDatetimeFromUtcsecond(1720000000).hour, 11); // 2024-07-03 09:46 UTC
    }
}

TEST(TimeToolTest, SameDayFollowsLocalMidnight) {
    ScopedTimeZone plusEight("CST-8");
    // 2023-11-14 16:30 UTC is the local 15th 00:30; 2023-11-15 15:00 UTC the local 15th 23:00.
    const DateTime earlyLocal = TimeTool::GetDatetimeFromUtcsecond(1699979400);
    const DateTime lateLocal = TimeTool::GetDatetimeFromUtcsecond(1700060400);
    // One hour earlier is 23:30 on the local 14th.
    const DateTime dayBefore = TimeTool::GetDatetimeFromUtcsecond(1699979400 - 3600);
    EXPECT_TRUE(TimeTool::IsSameDay(earlyLocal, lateLocal));
    EXPECT_FALSE(TimeTool::IsSameDay(earlyLocal, dayBefore));

    // Equal in everything but the year, so comparing the day of the year alone would not do.
    DateTime nextYear = earlyLocal;
    nextYear.year += 1;
    EXPECT_FALSE(TimeTool::IsSameDay(earlyLocal, nextYear));
}

TEST(TimeToolTest, TimeSpanCountsCalendarDays) {
    struct Case {
        DateTime a, b;
        int days;
    };
    // The last row spans one leap year and three common ones: 366 + 3 * 365 = 1461.
    const Case cases[] = {
        {Date(2024, 3, 10, 23, 59), Date(2024, 3, 11, 0, 1), 1}, // a minute apart, another day
        {Date(2024, 3, 11, 0, 1), Date(2024, 3, 10, 23, 59), 1}, // order does not matter
        {Date(2024, 3, 10, 8), Date(2024, 3, 10, 20), 0},
        {Date(2023, 12, 31), Date(2024, 1, 1), 1}, // turn of the year
        {Date(2024, 2, 28), Date(2024, 3, 1), 2},  // leap day
        {Date(2023, 2, 28), Date(2023, 3, 1), 1},
        {Date(2020, 1, 1), Date(2024, 1, 1), 1461},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.year) + "-" + std::to_string(c.a.month) + "-" +
                     std::to_string(c.a.day));
        EXPECT_EQ(TimeTool::GetTimeSpanDays(c.a, c.b), c.days);
    }
}

} // namespace
