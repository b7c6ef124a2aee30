#pragma once
// Building blocks shared by the clip recipes. Loops are made of parts that repeat a whole
// number of times over the loop (tones snapped to the loop's frequency grid, noise filtered
// circularly, events wrapped around the end), so the last sample runs on into the first.
#include <vector>

#include "tools/soundgen/Noise.h"

namespace soundgen {

constexpr int kRate = 44100;
using Samples = std::vector<float>;

class Synth {
public:
    static int Length(double seconds);
    // The frequency nearest `hz` that fits a whole number of cycles (at least one) in `length`.
    static double Snap(double hz, int length);
    static double Sine(double hz, double t, double phase = 0.0);
    // White noise shaped to [lowHz, highHz] and scaled to RMS 1.
    static Samples Band(Noise& noise, int length, double lowHz, double highHz, bool circular);
    // Mixes `part` × gain into `into` from `start`; a loop wraps what passes its end.
    static void Add(Samples& into, const Samples& part, int start, float gain, bool wrap);
    static void ScaleToRms(Samples& samples, double rms);
    // Short linear fades so a one-shot starts and ends at zero.
    static void Fade(Samples& samples, double inSeconds, double outSeconds);
};

} // namespace soundgen
