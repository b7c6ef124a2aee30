#pragma once
// Frame times of a run, for --bench-frames: each frame's length from start to start (what a
// player sees, frame cap included), its busy part before the cap's wait, and our own CPU.
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    struct Frame {
        double seconds = 0.0; // start to next start
        double busySeconds = 0.0; // before waiting for the frame cap
        double ownCpuSeconds = 0.0; // our thread's CPU outside the GL driver
        double processCpuSeconds = 0.0; // every thread's, the GL driver's workers included
    };

    void Reserve(size_t frames) { _frames.reserve(frames); }
    void Add(const Frame& frame) { _frames.push_back(frame); }
    size_t Count() const { return _frames.size(); }

    // Nearest-rank percentile (p in 0..1) of one measure in milliseconds; 0 with no frames.
    double FrameMs(double p) const;
    double BusyMs(double p) const;
    double OwnCpuMs(double p) const;
    double MeanOwnCpuMs() const;
    double ProcessCpuMs(double p) const;
    double MeanProcessCpuMs() const;
    // Frames per second over the whole run.
    double Fps() const;
    // Frames longer than `ms`.
    size_t LongerThan(double ms) const;

    static double Percentile(std::vector<double> values, double p);

private:
    template <class F> std::vector<double> Column(F field) const;

    std::vector<Frame> _frames;
};

} // namespace eng
