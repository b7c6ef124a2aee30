#pragma once
// Real time that stands still while the game is suspended (the window minimised), so the
// race resumes where it stopped instead of jumping ahead by the time spent away.
#include <chrono>

#include "engine/core/TimeSource.h"

namespace eng {

class SuspendableTimeSource final : public TimeSource {
public:
    SuspendableTimeSource();
    double Seconds() const override;
    int64_t WallMicros() const override { return _wall.WallMicros(); }

    void Suspend();
    void Resume();
    bool Suspended() const { return _suspended; }

private:
    RealTimeSource _real;
    RealTimeSource _wall;
    double _skipped = 0.0;
    double _suspendedAt = 0.0;
    bool _suspended = false;
};

} // namespace eng
