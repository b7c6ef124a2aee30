#pragma once
// Where time comes from. The desktop game reads the real clocks; headless runs and tests
// advance a virtual one, so a simulated race behaves exactly as a played one, only faster.
#include <chrono>
#include <cstdint>

namespace eng {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic seconds since the source was created.
    virtual double Seconds() const = 0;
    // Wall clock: microseconds since 1970-01-01 UTC.
    virtual int64_t WallMicros() const = 0;
};

class RealTimeSource final : public TimeSource {
public:
    RealTimeSource();
    double Seconds() const override;
    int64_t WallMicros() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

class VirtualTimeSource final : public TimeSource {
public:
    // The wall clock starts at startWallMicros (default: the real time now) and moves
    // with the virtual time.
    explicit VirtualTimeSource(int64_t startWallMicros = -1);
    double Seconds() const override { return _seconds; }
    int64_t WallMicros() const override;
    void Advance(double seconds);

private:
    double _seconds = 0.0;
    int64_t _startWallMicros;
};

} // namespace eng
