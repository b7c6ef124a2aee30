#include "tools/soundgen/MusicSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One enveloped note, mixed in at `start` samples; what passes the loop's end wraps.
void AddTone(Samples& loop, int note, int start, double seconds, double gain, double attack, double decayTau,
             int harmonics) {
    const int len = Synth::Length(seconds);
    Samples tone(static_cast<size_t>(len));
    const double hz = Midi(note);
    for (int i = 0; i < len; ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(kTau * hz * h * t) / (h * h);
        const double env = std::min(1.0, t / attack) * std::exp(-t / decayTau) * std::min(1.0, (seconds - t) / 0.05);
        tone[static_cast<size_t>(i)] = static_cast<float>(v * env);
    }
    Synth::Add(loop, tone, start, static_cast<float>(gain), true);
}

} // namespace

Samples MusicSounds::RaceLoop() {
    const int beat = kRate * 60 / kBeatsPerMinute;
    const int bar = beat * 4;
    Samples loop(static_cast<size_t>(bar * kBars), 0.0f);
    // Chord tones (MIDI), root first.
    const int chords[kBars][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const double beatSeconds = 60.0 / kBeatsPerMinute;
    Noise noise(7);
    for (int b = 0; b < kBars; ++b) {
        const int at = b * bar;
        const auto& c = chords[b];
        // Pad: the chord held over the bar, swelling in and fading into the next.
        for (int n : c) AddTone(loop, n, at, beatSeconds * 4.4, 0.10, 0.35, 2.5, 3);
        // Bass on beats one and three, an octave and a fifth.
        AddTone(loop, c[0] - 24, at, beatSeconds * 1.6, 0.34, 0.01, 0.45, 4);
        AddTone(loop, c[0] - 24 + 7, at + 2 * beat, beatSeconds * 1.6, 0.28, 0.01, 0.45, 4);
        // Arpeggio in eighths: up the chord and back, an octave up.
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int note = c[pattern[e]] + 12 + (e == 6 && b == kBars - 1 ? 2 : 0);
            AddTone(loop, note, at + e * beat / 2, beatSeconds * 0.9, e % 2 ? 0.07 : 0.1, 0.004, 0.18, 3);
        }
        // Ticks on the off-beats.
        for (int k = 0; k < 4; ++k) {
            const int len = Synth::Length(0.05);
            Samples tick = Synth::Band(noise, len, 6000, 12000, false);
            for (int i = 0; i < len; ++i) tick[static_cast<size_t>(i)] *= static_cast<float>(std::exp(-i / (0.012 * kRate)));
            Synth::Add(loop, tick, at + k * beat + beat / 2, 0.025f, true);
        }
    }
    return loop;
}

} // namespace soundgen
