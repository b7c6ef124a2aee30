#include "tools/soundgen/EffectSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft square-ish voice for the jingles: odd and even harmonics falling off by `tilt`.
double Voice(double phase, int harmonics, double tilt) {
    double v = 0;
    for (int h = 1; h <= harmonics; ++h) v += std::pow(h, -tilt) * std::sin(h * phase);
    return v;
}

// Adds a note from `start` for `seconds`: quick attack, exponential decay, release at the end.
void AddNote(Samples& out, double hz, double start, double seconds, double gain, double decayTau, int harmonics,
             double tilt, double vibratoHz = 0, double glide = 0) {
    int from = Synth::Length(start);
    int len = Synth::Length(seconds);
    double phase = 0;
    for (int i = 0; i < len && from + i < static_cast<int>(out.size()); ++i) {
        double t = double(i) / kRate;
        double f = hz * std::pow(2.0, glide * t / seconds / 12.0) * (1 + 0.008 * std::sin(kTau * vibratoHz * t));
        phase += kTau * f / kRate;
        double env = std::min(1.0, t / 0.006) * std::exp(-t / decayTau) * std::min(1.0, (seconds - t) / 0.04);
        out[from + i] += static_cast<float>(gain * env * Voice(phase, harmonics, tilt));
    }
}

// A noise band burst: cracks, grit, rubble.
void AddBurst(Samples& out, Noise& noise, double start, double seconds, double lowHz, double highHz, double tau,
              double gain) {
    int len = Synth::Length(seconds);
    Samples burst = Synth::Band(noise, len, lowHz, highHz, false);
    for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        burst[i] *= static_cast<float>(std::min(1.0, t / 0.0015) * std::exp(-t / tau));
    }
    Synth::Fade(burst, 0.0, seconds * 0.3);
    Synth::Add(out, burst, Synth::Length(start), static_cast<float>(gain), false);
}

// A low thump whose pitch falls as it dies away.
void AddThump(Samples& out, double start, double hz, double endHz, double tau, double gain) {
    int from = Synth::Length(start);
    int len = Synth::Length(tau * 6);
    double phase = 0;
    for (int i = 0; i < len && from + i < static_cast<int>(out.size()); ++i) {
        double t = double(i) / kRate;
        phase += kTau * (endHz + (hz - endHz) * std::exp(-t / tau)) / kRate;
        out[from + i] += static_cast<float>(gain * std::min(1.0, t / 0.002) * std::exp(-t / tau) * std::sin(phase));
    }
}

Samples Silence(double seconds) { return Samples(static_cast<size_t>(Synth::Length(seconds)), 0.0f); }

} // namespace

Samples EffectSounds::ButtonClick() {
    Samples out = Silence(0.07);
    Noise noise(0xC11C);
    AddBurst(out, noise, 0.0, 0.02, 2500, 9000, 0.003, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        out[i] += static_cast<float>(std::sin(kTau * 1800 * t) * std::exp(-t / 0.008) +
                                     0.5 * std::sin(kTau * 900 * t) * std::exp(-t / 0.015));
    }
    Synth::Fade(out, 0.0005, 0.01);
    return out;
}

Samples EffectSounds::Du() {
    // Bright and short, with a small upward flick so it reads as "changed".
    Samples out = Silence(0.16);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        phase += kTau * (1050 + 350 * (1 - std::exp(-t / 0.02))) / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.045);
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)));
    }
    Synth::Fade(out, 0.0, 0.02);
    return out;
}

Samples EffectSounds::CoinMove() {
    // Two bell strikes a fourth apart, then a shower of tiny high pings that thins out.
    Samples out = Silence(0.7);
    auto bell = [&](double hz, double start, double gain) {
        const double partials[] = {1.0, 2.76, 5.4};
        const double levels[] = {1.0, 0.4, 0.15};
        for (int p = 0; p < 3; ++p) AddNote(out, hz * partials[p], start, 0.7 - start, gain * levels[p], 0.18 / (p + 1), 1, 1);
    };
    bell(Note(14), 0.0, 0.6);  // B5
    bell(Note(19), 0.07, 0.7); // E6
    Noise noise(0xC014);
    for (int k = 0; k < 14; ++k) {
        double start = 0.05 + 0.5 * std::pow(noise.Uniform(), 1.5);
        double hz = 2500 + 3000 * noise.Uniform();
        AddNote(out, hz, start, std::min(0.15, 0.69 - start), 0.12 * (1.0 - start), 0.03, 1, 1);
    }
    Synth::Fade(out, 0.0, 0.05);
    return out;
}

Samples EffectSounds::FinishWin() {
    // C5 E5 G5 C6 up the arpeggio, then the major chord held with a little vibrato.
    Samples out = Silence(1.5);
    const int steps[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k) AddNote(out, Note(steps[k]), 0.11 * k, 0.16, 0.8, 0.1, 6, 1.3);
    for (int k = 0; k < 4; ++k) AddNote(out, Note(steps[k]), 0.48, 1.0, 0.45, 0.45, 6, 1.3, 5.5);
    Synth::Fade(out, 0.0, 0.08);
    return out;
}

Samples EffectSounds::FinishLoss() {
    // G4 F#4 F4 down by semitones, the last E4 drawn out, wobbling and sagging.
    Samples out = Silence(1.7);
    const int steps[] = {-2, -3, -4};
    for (int k = 0; k < 3; ++k) AddNote(out, Note(steps[k]), 0.3 * k, 0.28, 0.8, 0.2, 7, 2.0);
    AddNote(out, Note(-5), 0.9, 0.78, 0.85, 0.5, 7, 2.0, 5.0, -1.0);
    Synth::Fade(out, 0.0, 0.08);
    return out;
}

Samples EffectSounds::WoodDestroy() {
    // Splintering cracks that tail off, a hollow knock, a scatter of splinters.
    Samples out = Silence(0.55);
    Noise noise(0x3009);
    const double cracks[] = {0.0, 0.03, 0.07, 0.12, 0.2};
    for (int k = 0; k < 5; ++k)
        AddBurst(out, noise, cracks[k], 0.09, 900, 3500, 0.012 + 0.004 * k, 1.0 - 0.15 * k);
    AddThump(out, 0.0, 160, 100, 0.05, 0.9);
    AddBurst(out, noise, 0.05, 0.45, 2500, 7000, 0.12, 0.25);
    Synth::Fade(out, 0.0, 0.05);
    return out;
}

Samples EffectSounds::StoneDestroy() {
    // A heavy boom and a hard crack, then rubble: short gritty grains that thin out.
    Samples out = Silence(0.8);
    Noise noise(0x5709);
    AddThump(out, 0.0, 90, 45, 0.12, 1.2);
    AddBurst(out, noise, 0.0, 0.12, 800, 9000, 0.03, 1.0);
    AddBurst(out, noise, 0.0, 0.6, 200, 1500, 0.2, 0.35);
    for (int k = 0; k < 28; ++k) {
        double start = 0.04 + 0.65 * std::pow(noise.Uniform(), 1.8);
        AddBurst(out, noise, start, 0.04, 2000, 6000, 0.005 + 0.01 * noise.Uniform(), 0.5 * (1.0 - start));
    }
    Synth::Fade(out, 0.0, 0.06);
    return out;
}

} // namespace soundgen
