/*
 * Measures wall-clock time from a start point fixed by the first call that needs it, not by the
 * launch of the process; ResetInstance replaces it.
 */
#include "game/app/TimeHelper.h"

#include "engine/core/Clock.h"
#include "game/app/TimeTool.h"

TimeHelper::Start TimeHelper::Now() {
    Start start;
    start.wallMicros = eng::Clock::Main().WallMicros();
    start.local = TimeTool::GetDatetimeFromUtcsecond(static_cast<uint32_t>(start.wallMicros / 1000000));
    return start;
}

TimeHelper::Start& TimeHelper::StartPoint() {
    static Start start = Now();
    return start;
}

const DateTime& TimeHelper::m_StartTime() {
    return StartPoint().local;
}

float TimeHelper::realtimeSinceStartup() {
    const int64_t elapsed = eng::Clock::Main().WallMicros() - StartPoint().wallMicros;
    // Divided in double and narrowed last: 2500000 microseconds give 2.5.
    return static_cast<float>(static_cast<double>(elapsed) / 1e6);
}

void TimeHelper::ResetInstance() {
    StartPoint() = Now();
}
