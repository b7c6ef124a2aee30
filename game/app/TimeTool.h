#pragma once
// Wall-clock helpers. The game stores times as UTC seconds (Unix time, unsigned 32-bit)
// and compares days in the player's local time zone.
#include <cstdint>
#include <optional>
#include <string>

#include "game/app/DateTime.h"

class TimeTool {
public:
    static constexpr int DAY_HOUR = 24;
    static constexpr int DAY_MINUTE = 1440;
    static constexpr int DAY_SECOND = 86400;
    static constexpr int HOUR_MINUTE = 60;
    static constexpr int HOUR_SECOND = 3600;
    static constexpr int MINUTE_SECOND = 60;

    // A stored time: the whole text as unsigned decimal seconds, or nothing.
    static std::optional<uint32_t> ParseUtcSecond(const std::string& text);
    // Now, from the engine's wall clock (virtual in tests and headless runs).
    static uint32_t GetUtcSecond();
    // The local date-time of that Unix time.
    static DateTime GetDatetimeFromUtcsecond(uint32_t utcSeconds);
    // Same year and same day of the year.
    static bool IsSameDay(const DateTime& dt1, const DateTime& dt2);
    // Calendar days between the two dates, never negative; times of day are ignored.
    static int GetTimeSpanDays(const DateTime& dt1, const DateTime& dt2);
};
