/*
 * Turns stored seconds into local calendar dates and compares dates by day. ParseUtcSecond reads
 * the seconds from text, and GetDatetimeFromUtcsecond splits them into the fields that IsSameDay
 * and GetTimeSpanDays compare. No state is kept here between calls.
 */
#include "game/app/TimeTool.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {
int64_t DaysSinceEpoch(const DateTime& dt) {
    using namespace std::chrono;
    const year_month_day date{year{dt.year}, month{static_cast<unsigned>(dt.month)},
                              day{static_cast<unsigned>(dt.day)}};
    return sys_days{date}.time_since_epoch().count();
}
} // namespace

std::optional<uint32_t> TimeTool::ParseUtcSecond(const std::string& text) {
    uint32_t out = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // A sign, a leading space, a value over 4294967295 or a tail as in "12x" gives nothing.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return out;
}

uint32_t TimeTool::GetUtcSecond() {
    return eng::Clock::Main().UtcSeconds();
}

DateTime TimeTool::GetDatetimeFromUtcsecond(uint32_t utcSeconds) {
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) {
        eng::Log::Error("@TimeTool->GetDatetimeFromUtcsecond cannot convert " + std::to_string(utcSeconds) +
                        " to local time, using 1970-01-01");
        return DateTime{};
    }
    DateTime dt;
    // std::tm counts years from 1900 and months and year days from 0: 1 February has tm_mon 1 and
    // tm_yday 31, stored as 2 and 32.
    dt.year = local.tm_year + 1900;
    dt.month = local.tm_mon + 1;
    dt.day = local.tm_mday;
    dt.hour = local.tm_hour;
    dt.minute = local.tm_min;
    dt.second = local.tm_sec;
    dt.dayOfYear = local.tm_yday + 1;
    return dt;
}

bool TimeTool::IsSameDay(const DateTime& dt1, const DateTime& dt2) {
    return dt1.year == dt2.year && dt1.dayOfYear == dt2.dayOfYear;
}

int TimeTool::GetTimeSpanDays(const DateTime& dt1, const DateTime& dt2) {
    // 23:59 on 31 December and 00:01 on 1 January are one day apart.
    const int64_t span = DaysSinceEpoch(dt1) - DaysSinceEpoch(dt2);
    return static_cast<int>(span < 0 ? -span : span);
}
