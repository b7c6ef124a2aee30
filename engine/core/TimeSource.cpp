/*
 * Reads elapsed and wall time from the system's clocks, or derives both from one counter that
 * moves only through Advance, so the two virtual readings cannot drift apart.
 */
#include "engine/core/TimeSource.h"

namespace eng {
namespace {
int64_t RealWallMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

RealTimeSource::RealTimeSource() : _start(std::chrono::steady_clock::now()) {}

double RealTimeSource::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

int64_t RealTimeSource::WallMicros() const { return RealWallMicros(); }

// Any negative start, not just the default, means the real time now.
VirtualTimeSource::VirtualTimeSource(int64_t startWallMicros)
    : _startWallMicros(startWallMicros < 0 ? RealWallMicros() : startWallMicros) {}

int64_t VirtualTimeSource::WallMicros() const {
    return _startWallMicros + static_cast<int64_t>(_seconds * 1e6);
}

void VirtualTimeSource::Advance(double seconds) {
    // Zero and negative steps are ignored, which keeps Seconds() from running backwards.
    if (seconds > 0) _seconds += seconds;
}

} // namespace eng
