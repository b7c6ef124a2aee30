/*
 * Turns readings of a replaceable time source into a step and running totals that advance once per
 * BeginFrame.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace eng {

Clock& Clock::Main() {
    static Clock clock;
    return clock;
}

Clock::Clock() : _source(std::make_shared<RealTimeSource>()) {}

void Clock::SetSource(std::shared_ptr<TimeSource> source) {
    _source = source ? std::move(source) : std::make_shared<RealTimeSource>();
    // The next frame is measured from the switch, not from the old source's last reading.
    _lastSourceSeconds = _source->Seconds();
    _timeScale = 1.0f;
    _deltaTime = _unscaledDeltaTime = 0.0f;
    _time = _unscaledTime = 0.0;
    _frameCount = 0;
}

VirtualTimeSource* Clock::Virtual() const { return dynamic_cast<VirtualTimeSource*>(_source.get()); }

void Clock::BeginFrame() {
    const double now = _source->Seconds();
    const double raw = std::max(0.0, now - _lastSourceSeconds);
    _lastSourceSeconds = now;
    // The cap comes before scaling: a 2 s stall at scale 0.5 gives 0.333 unscaled and 0.167
    // scaled.
    _unscaledDeltaTime = static_cast<float>(std::min<double>(raw, kMaximumDeltaTime));
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

} // namespace eng
