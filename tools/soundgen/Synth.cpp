/*
 * Makes and mixes sample buffers for the clip recipes. Band fills a buffer with noise, filters it
 * and levels it through ScaleToRms, so Add's gain then sets the part's RMS in the mix. Lengths in
 * seconds become sample counts through Length.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Levels.h"

namespace soundgen {

int Synth::Length(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Over 88200 samples, 100.3 Hz makes 200.6 cycles, rounded to 201, which gives 100.5 Hz. The
// minimum of one cycle keeps a very low tone from becoming 0 Hz.
double Synth::Snap(double hz, int length) {
    double cycles = std::max(1.0, std::round(hz * length / kRate));
    return cycles * kRate / length;
}

double Synth::Sine(double hz, double t, double phase) { return std::sin(2.0 * std::numbers::pi * hz * t + phase); }

Samples Synth::Band(Noise& noise, int length, double lowHz, double highHz, bool circular) {
    Samples out(static_cast<size_t>(length));
    for (float& s : out) s = noise.White();
    if (lowHz > 0) {
        auto hp = Filter::HighPass(lowHz);
        hp.Apply(out, circular);
    }
    if (highHz > 0) {
        auto lp = Filter::LowPass(highHz);
        lp.Apply(out, circular);
        // A second low pass makes the cut above highHz steeper than one pass would.
        auto lp2 = Filter::LowPass(highHz);
        lp2.Apply(out, circular);
    }
    ScaleToRms(out, 1.0);
    return out;
}

void Synth::Add(Samples& into, const Samples& part, int start, float gain, bool wrap) {
    const int n = static_cast<int>(into.size());
    for (size_t i = 0; i < part.size(); ++i) {
        int at = start + static_cast<int>(i);
        // The remainder of a negative number is negative in C++, hence the second step: with n =
        // 10, -3 becomes 7.
        if (wrap) at = ((at % n) + n) % n;
        if (at < 0 || at >= n) continue;
        into[static_cast<size_t>(at)] += gain * part[i];
    }
}

void Synth::ScaleToRms(Samples& samples, double rms) {
    double now = Levels::Rms(samples);
    // Silence can't be scaled to a level, and dividing by zero would fill the buffer with NaN.
    if (now <= 0) return;
    for (float& s : samples) s = static_cast<float>(s * rms / now);
}

void Synth::Fade(Samples& samples, double inSeconds, double outSeconds) {
    const size_t n = samples.size();
    // Capped at the clip's length so that a long fade on a short clip stays inside the buffer.
    size_t in = std::min(n, static_cast<size_t>(Length(inSeconds)));
    size_t out = std::min(n, static_cast<size_t>(Length(outSeconds)));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

} // namespace soundgen
