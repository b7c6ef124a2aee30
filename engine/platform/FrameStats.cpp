/*
 * Collects one record per frame and works out the statistics only when asked, from the whole list
 * each time. The percentile and mean queries copy one field into a list of milliseconds through
 * Column; Fps and LongerThan walk the records directly.
 */
#include "engine/platform/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

template <class F> std::vector<double> FrameStats::Column(F field) const {
    std::vector<double> v;
    v.reserve(_frames.size());
    for (const Frame& f : _frames) v.push_back(field(f) * 1000.0);
    return v;
}

// Takes the values by copy, so sorting leaves the caller's order alone.
double FrameStats::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    p = std::clamp(p, 0.0, 1.0);
    // The rank counts from 1: of 10 values, p 0.5 gives rank 5, index 4, and p 0.95 rounds 9.5 up
    // to rank 10, the largest. Only p 0 gives rank 0, which reads the smallest.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[rank == 0 ? 0 : rank - 1];
}

double FrameStats::FrameMs(double p) const {
    return Percentile(Column([](const Frame& f) { return f.seconds; }), p);
}

double FrameStats::BusyMs(double p) const {
    return Percentile(Column([](const Frame& f) { return f.busySeconds; }), p);
}

double FrameStats::OwnCpuMs(double p) const {
    return Percentile(Column([](const Frame& f) { return f.ownCpuSeconds; }), p);
}

double FrameStats::MeanOwnCpuMs() const {
    if (_frames.empty()) return 0.0;
    const auto v = Column([](const Frame& f) { return f.ownCpuSeconds; });
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double FrameStats::ProcessCpuMs(double p) const {
    return Percentile(Column([](const Frame& f) { return f.processCpuSeconds; }), p);
}

double FrameStats::MeanProcessCpuMs() const {
    if (_frames.empty()) return 0.0;
    const auto v = Column([](const Frame& f) { return f.processCpuSeconds; });
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Divides by total time rather than averaging rates: frames of 10 and 30 ms give 2 / 0.04 = 50,
// not 66.7.
double FrameStats::Fps() const {
    double total = 0.0;
    for (const Frame& f : _frames) total += f.seconds;
    return total > 0.0 ? static_cast<double>(_frames.size()) / total : 0.0;
}

// A frame of exactly `ms` is not counted.
size_t FrameStats::LongerThan(double ms) const {
    return static_cast<size_t>(
        std::count_if(_frames.begin(), _frames.end(), [&](const Frame& f) { return f.seconds * 1000.0 > ms; }));
}

} // namespace eng
