#pragma once
// The background music: a few bars that loop without a seam (every note's tail that runs
// past the end is mixed into the beginning).
#include "tools/soundgen/Synth.h"

namespace soundgen {

class MusicSounds {
public:
    static constexpr int kBeatsPerMinute = 120; // a beat of exactly 22050 samples
    static constexpr int kBars = 4;

    // C, G, A minor, F, one bar each: pad, bass, an arpeggio and soft off-beat ticks.
    static Samples RaceLoop();
};

} // namespace soundgen
