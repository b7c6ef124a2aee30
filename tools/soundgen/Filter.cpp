/*
 * Designs second-order low-pass, high-pass and band-pass filters and runs samples through them.
 * The factories get their coefficients from At, and Process carries the last two inputs and
 * outputs from call to call, so one Filter serves one continuous signal.
 */
#include "tools/soundgen/Filter.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {
struct Angle {
    double cosw, alpha;
};
Angle At(double hz, double q) {
    double w = 2.0 * std::numbers::pi * hz / kRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
} // namespace

// Dividing through by a0 makes the leading feedback coefficient 1, which is why Process has no
// division.
Filter::Filter(double b0, double b1, double b2, double a0, double a1, double a2)
    : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}

Filter Filter::LowPass(double hz, double q) {
    auto [c, a] = At(hz, q);
    return Filter((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Filter Filter::HighPass(double hz, double q) {
    auto [c, a] = At(hz, q);
    return Filter((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Filter Filter::BandPass(double hz, double q) {
    auto [c, a] = At(hz, q);
    return Filter(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

float Filter::Process(float x) {
    double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Older values must move first; the other order would lose them.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

void Filter::Apply(std::vector<float>& samples, bool circular) {
    if (circular)
        for (float s : samples) Process(s);
    for (float& s : samples) s = Process(s);
}

} // namespace soundgen
