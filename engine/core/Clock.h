#pragma once
// The one clock of the process: scaled game time, unscaled time, time since start-up and
// the wall clock, all read from one TimeSource.
#include <cstdint>
#include <memory>

#include "engine/core/TimeSource.h"

namespace eng {

class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A stall (a breakpoint, a slow disk) must not become one huge step.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static Clock& Main();

    // Replaces the source and starts the frame counters afresh. Tests and headless runs
    // give a VirtualTimeSource; the desktop game keeps the default real one.
    void SetSource(std::shared_ptr<TimeSource> source);
    TimeSource& Source() const { return *_source; }
    // The source as a virtual one, or null when the clock runs on real time.
    VirtualTimeSource* Virtual() const;

    // Called once at the start of every frame by the frame loop.
    void BeginFrame();

    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeSinceStartup() const { return _source->Seconds(); }
    int64_t WallMicros() const { return _source->WallMicros(); }
    // Unix time in whole seconds, as the game stores it.
    uint32_t UtcSeconds() const { return static_cast<uint32_t>(_source->WallMicros() / 1000000); }
    uint64_t FrameCount() const { return _frameCount; }

private:
    Clock();

    std::shared_ptr<TimeSource> _source;
    double _lastSourceSeconds = 0.0;
    float _timeScale = 1.0f;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    uint64_t _frameCount = 0;
};

} // namespace eng
