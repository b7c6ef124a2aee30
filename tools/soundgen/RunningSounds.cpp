/*
 * Synthesises loopable clips of engines, wind, footsteps, paddling and drills from sums of sines
 * and filtered noise. Motor supplies the steady base of the engine clips, and several callers lay
 * a noise band over it whose level moves with Swell. The rhythmic clips place short hits at even
 * fractions of the buffer and mix them in with wrapping, so a tail may cross the end. Each clip
 * seeds its own generators with constants, so its result does not depend on which clips were made
 * before it. The gains here only balance the layers within a clip.
 */
#include "tools/soundgen/RunningSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// A combustion or electric motor: harmonics of the firing note with a slow pitch waver,
// a flutter in level (the cylinders) and a little band of noise riding the same flutter.
struct Hum {
    // The clips fill this struct with designated initialisers, which C++ requires in declaration
    // order, so moving a field breaks them.
    double hz;
    int harmonics;
    double tilt;        // harmonic h has level h^-tilt
    double even;        // level of even harmonics relative to odd ones
    double flutterHz;
    // How far the level dips: 0.25 swings it between 0.75 and 1.
    double flutterDepth;
    double waverHz = 1.0;
    // The peak pitch shift in hertz is this times waverHz, so 0.6 at 1 Hz moves the fundamental by
    // up to 0.6 Hz and harmonic h by h times that.
    double waver = 0.6; // radians of phase swing
    double noise = 0.2; // noise RMS relative to the tone
    double noiseLow = 200;
    double noiseHigh = 1500;
    uint64_t seed = 1;
};

// Builds the tone at full level first, then applies the flutter to tone and noise together. For a
// loop, each periodic part has to complete whole cycles within length, so the note, the waver and
// the flutter all pass through Snap.
Samples Motor(const Hum& p, int length, bool wrap = true) {
    Noise noise(p.seed);
    Samples tone(static_cast<size_t>(length));
    const double f0 = Synth::Snap(p.hz, length);
    const double waver = Synth::Snap(p.waverHz, length);
    const double flutter = Synth::Snap(p.flutterHz, length);
    Samples level(tone.size());
    for (int i = 0; i < length; ++i) {
        double t = double(i) / kRate;
        // Phase is computed from t rather than accumulated, so no rounding drift builds up towards
        // the loop's end.
        double phase = kTau * f0 * t + p.waver * std::sin(kTau * waver * t);
        double v = 0;
        // The 0.7 * h * h offset staggers the harmonics; without it they would line up into one
        // sharp pulse per period.
        for (int h = 1; h <= p.harmonics; ++h)
            v += std::pow(h, -p.tilt) * (h % 2 ? 1.0 : p.even) * std::sin(h * phase + 0.7 * h * h);
        // The cosine is 1 at t = 0, so a clip starts at the bottom of its flutter: with a depth of
        // 0.4 the level goes from 0.6 up to 1 half a flutter period later.
        level[i] = static_cast<float>(1.0 - p.flutterDepth * 0.5 * (1.0 + std::cos(kTau * flutter * t)));
        tone[i] = static_cast<float>(v);
    }
    // The sum's strength depends on harmonics, tilt and even, so it is levelled before the noise
    // goes in; otherwise p.noise would mean a different balance for each motor.
    Synth::ScaleToRms(tone, 1.0);
    Samples hiss = Synth::Band(noise, length, p.noiseLow, p.noiseHigh, wrap);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = level[i] * (tone[i] + static_cast<float>(p.noise) * hiss[i]);
    return tone;
}

// A slow periodic swell between `low` and 1.
float Swell(double hz, double t, double low, double phase = 0.0) {
    // With low at 0.6 and no phase this starts at 0.8, the middle of its range.
    return static_cast<float>(low + (1.0 - low) * 0.5 * (1.0 + std::sin(kTau * hz * t + phase)));
}

// A percussive hit: a noise band and a falling thump, both decaying.
Samples Hit(Noise& noise, double seconds, double bandHz, double q, double tau, double thumpHz, double thumpTau,
            double thumpLevel) {
    int n = Synth::Length(seconds);
    // The edges lie at equal ratios around bandHz, and a smaller q widens them: 1500 Hz with q 2
    // gives 1000 to 2250 Hz.
    Samples out = Synth::Band(noise, n, bandHz / (1 + 1 / q), bandHz * (1 + 1 / q), false);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // Both parts rise from zero over 2 ms, so a hit mixed into a running loop does not start
        // with a click.
        double attack = std::min(1.0, t / 0.002);
        double thumpPhase = kTau * thumpHz * (t - 0.5 * thumpTau * (1 - std::exp(-t / thumpTau)));
        out[i] = static_cast<float>(attack * (out[i] * std::exp(-t / tau) +
                                              thumpLevel * std::sin(thumpPhase) * std::exp(-t / thumpTau)));
    }
    // The decays have not reached zero where the buffer stops: a thump with a 0.04 s decay is
    // still at about 5% after 0.12 s, so the end is faded.
    Synth::Fade(out, 0.0, seconds * 0.3);
    return out;
}

// The length in samples of every clip here except the wood and stone drills, which last one
// second.
int LoopLength() { return Synth::Length(RunningSounds::kSeconds); }

} // namespace

Samples RunningSounds::Car() {
    // Flutter at half the firing note adds tones halfway between the harmonics, here 23 and 69 Hz
    // around 46, which roughens the sound without changing its pitch.
    return Motor({.hz = 46, .harmonics = 12, .tilt = 0.9, .even = 0.6, .flutterHz = 23, .flutterDepth = 0.25,
                  .noise = 0.15, .noiseLow = 150, .noiseHigh = 900, .seed = 0xCA12},
                 LoopLength());
}

Samples RunningSounds::SandCar() {
    // The smaller tilt keeps more treble than in Car: harmonic 10 sits at about 0.20 of the first
    // instead of 0.13.
    return Motor({.hz = 36, .harmonics = 14, .tilt = 0.7, .even = 0.9, .flutterHz = 18, .flutterDepth = 0.45,
                  .waverHz = 1.5, .waver = 1.0, .noise = 0.4, .noiseLow = 120, .noiseHigh = 1500, .seed = 0x5A9D},
                 LoopLength());
}

Samples RunningSounds::Moto() {
    return Motor({.hz = 62, .harmonics = 16, .tilt = 0.75, .even = 0.4, .flutterHz = 31, .flutterDepth = 0.5,
                  .waverHz = 2.0, .waver = 0.8, .noise = 0.15, .noiseLow = 800, .noiseHigh = 4000, .seed = 0x3070},
                 LoopLength());
}

Samples RunningSounds::Snowmobile() {
    int n = LoopLength();
    Samples out = Motor({.hz = 85, .harmonics = 18, .tilt = 0.8, .even = 0.5, .flutterHz = 42.5,
                         .flutterDepth = 0.3, .noise = 0.1, .noiseLow = 500, .noiseHigh = 3000, .seed = 0x5B0},
                        n);
    // A seed different from the motor's keeps this layer from repeating the random sequence behind
    // the motor's own hiss.
    Noise noise(0x5B1);
    Samples snow = Synth::Band(noise, n, 2500, 9000, true); // track hiss on the snow
    for (int i = 0; i < n; ++i) out[i] += 0.35f * Swell(Synth::Snap(3, n), double(i) / kRate, 0.6) * snow[i];
    return out;
}

Samples RunningSounds::Boat() {
    int n = LoopLength();
    Samples out = Motor({.hz = 58, .harmonics = 10, .tilt = 1.0, .even = 0.7, .flutterHz = 29, .flutterDepth = 0.35,
                         .noise = 0.2, .noiseLow = 200, .noiseHigh = 1200, .seed = 0xB0A7},
                        n);
    Noise noise(0xB0A8);
    Samples wash = Synth::Band(noise, n, 150, 700, true); // the hull through the water
    for (int i = 0; i < n; ++i) out[i] += 0.6f * Swell(Synth::Snap(1, n), double(i) / kRate, 0.3) * wash[i];
    return out;
}

Samples RunningSounds::Plane() {
    int n = LoopLength();
    // The noise band is left at the defaults of Hum, 200 to 1500 Hz.
    Samples out = Motor({.hz = 72, .harmonics = 10, .tilt = 1.1, .even = 0.8, .flutterHz = 36, .flutterDepth = 0.4,
                         .waverHz = 0.5, .waver = 1.5, .noise = 0.1, .seed = 0x9A4E},
                        n);
    Noise noise(0x9A4F);
    Samples rush = Synth::Band(noise, n, 400, 4000, true); // airflow past the fuselage, bright and steady
    for (int i = 0; i < n; ++i) out[i] += 0.7f * Swell(Synth::Snap(0.5, n), double(i) / kRate, 0.7) * rush[i];
    return out;
}

Samples RunningSounds::Wing() {
    // A glider has no motor: two bands of wind that gust against each other and a faint whistle.
    int n = LoopLength();
    Noise noise(0x3146);
    // Both bands draw from one generator in turn, so swapping these two lines changes the clip.
    Samples low = Synth::Band(noise, n, 120, 600, true);
    Samples high = Synth::Band(noise, n, 900, 2200, true);
    Samples out(static_cast<size_t>(n));
    const double whistle = Synth::Snap(880, n);
    const double vibrato = Synth::Snap(2, n);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        float gust = Swell(Synth::Snap(0.5, n), t, 0.35);
        // Three times the gust's rate and offset by one radian, so the high band does not simply
        // rise and fall with the low one.
        float flutter = Swell(Synth::Snap(1.5, n), t, 0.2, 1.0);
        // Four radians of swing at 2 Hz bend the whistle by up to 8 Hz either side of 880.
        double tone = std::sin(kTau * whistle * t + 4.0 * std::sin(kTau * vibrato * t));
        out[i] = gust * low[i] + 0.5f * flutter * high[i] + static_cast<float>(0.08 * gust * tone);
    }
    return out;
}

Samples RunningSounds::Drill() {
    int n = LoopLength();
    Samples out = Motor({.hz = 190, .harmonics = 8, .tilt = 1.2, .even = 0.8, .flutterHz = 12, .flutterDepth = 0.4,
                         .waverHz = 1.0, .waver = 0.3, .noise = 0.5, .noiseLow = 600, .noiseHigh = 2500, .seed = 0xD411},
                        n);
    // 665 Hz falls halfway between the motor's third and fourth harmonics, 570 and 760 Hz, so it
    // stands apart from them.
    const double whine = Synth::Snap(190 * 3.5, n); // the gearbox above the motor
    for (int i = 0; i < n; ++i) out[i] += static_cast<float>(0.25 * std::sin(kTau * whine * double(i) / kRate));
    return out;
}

Samples RunningSounds::Weeder() {
    int n = LoopLength();
    Samples out = Motor({.hz = 120, .harmonics = 24, .tilt = 0.6, .even = 0.8, .flutterHz = 30, .flutterDepth = 0.5,
                         .waverHz = 0.5, .waver = 2.0, .noise = 0.1, .noiseLow = 300, .noiseHigh = 2000, .seed = 0x3EED},
                        n);
    Noise noise(0x3EEE);
    Samples grass = Synth::Band(noise, n, 2000, 6000, true); // blades cutting
    for (int i = 0; i < n; ++i) out[i] += 0.25f * Swell(Synth::Snap(4, n), double(i) / kRate, 0.4) * grass[i];
    return out;
}

Samples RunningSounds::Train() {
    // Four chuffs a second, accented in fours, over a low rumble and the clack of rail joints.
    int n = LoopLength();
    // The 4 Hz flutter matches the chuff rate and starts at its dip, so the rumble is lowest as
    // each puff begins.
    Samples out = Motor({.hz = 40, .harmonics = 6, .tilt = 1.0, .even = 0.8, .flutterHz = 4, .flutterDepth = 0.3,
                         .noise = 0.3, .noiseLow = 60, .noiseHigh = 300, .seed = 0x7A1},
                        n);
    // Only the rumble is turned down; this has to come before the puffs and clacks are mixed into
    // the same buffer.
    for (float& s : out) s *= 0.35f;
    Noise noise(0x7A2);
    Samples steam = Synth::Band(noise, n, 300, 2500, true);
    const int chuffs = 8;
    // The pattern of four fits twice into the eight chuffs, so the accents carry on correctly when
    // the loop restarts.
    const float accent[] = {1.0f, 0.55f, 0.8f, 0.55f};
    for (int c = 0; c < chuffs; ++c) {
        // Multiplying before dividing keeps each start within one sample of its exact place, with
        // no error adding up from chuff to chuff.
        int start = c * n / chuffs;
        int len = Synth::Length(0.22);
        Samples puff(static_cast<size_t>(len));
        for (int i = 0; i < len; ++i) {
            double t = double(i) / kRate;
            // The steam band is itself a loop, so a puff reaching past its end reads on from the
            // beginning.
            puff[i] = static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t / 0.06)) *
                      steam[static_cast<size_t>((start + i) % n)];
        }
        Synth::Add(out, puff, start, accent[c % 4], true);
    }
    // Two clacks 0.12 s apart, and the same pair one second later. The generator runs on between
    // them, so no two share the same noise.
    for (double at : {0.30, 0.42, 1.30, 1.42}) {
        Samples clack = Hit(noise, 0.06, 1500, 2.0, 0.008, 220, 0.02, 0.6);
        Synth::Add(out, clack, Synth::Length(at), 0.5f, true);
    }
    return out;
}

Samples RunningSounds::Player() {
    // Running feet, three steps a second, left and right a little different; heel then toe.
    int n = LoopLength();
    Noise noise(0x9147);
    Samples out = Synth::Band(noise, n, 80, 600, true);
    for (float& s : out) s *= 0.01f; // the ground is never digitally silent
    // An even count, so the last step is a right foot and the loop restarts on the left.
    const int steps = 6;
    for (int s = 0; s < steps; ++s) {
        bool left = s % 2 == 0;
        int start = s * n / steps;
        Samples heel = Hit(noise, 0.12, left ? 1500 : 1300, 0.9, 0.025, left ? 75 : 68, 0.04, 1.4);
        Samples toe = Hit(noise, 0.08, left ? 2200 : 2000, 1.2, 0.015, 110, 0.02, 0.5);
        Synth::Add(out, heel, start, left ? 1.0f : 0.85f, true);
        // The toe lands 28 ms after the heel and overlaps its tail.
        Synth::Add(out, toe, start + Synth::Length(0.028), left ? 0.6f : 0.5f, true);
    }
    return out;
}

Samples RunningSounds::Canoe() {
    // One paddle stroke a second on alternating sides: a plunge, the swoosh of the pull, drips.
    int n = LoopLength();
    Noise noise(0xCA90);
    Samples out = Synth::Band(noise, n, 60, 300, true);
    for (int i = 0; i < n; ++i) out[i] *= 0.12f * Swell(Synth::Snap(0.5, n), double(i) / kRate, 0.5);
    Samples swooshBand = Synth::Band(noise, n, 450, 1100, true);
    for (int s = 0; s < 2; ++s) {
        int start = s * n / 2;
        float side = s == 0 ? 1.0f : 0.85f;
        int len = Synth::Length(0.45);
        Samples swoosh(static_cast<size_t>(len));
        for (int i = 0; i < len; ++i) {
            double u = double(i) / len;
            // Rises along a quarter sine to 1 at u = 0.25, about 0.11 s in, where the decay takes
            // over also at 1; by the end it has fallen to about 2%.
            double env = u < 0.25 ? std::sin(u / 0.25 * std::numbers::pi / 2) : std::exp(-(u - 0.25) * 5.0);
            swoosh[i] = static_cast<float>(env) * swooshBand[static_cast<size_t>((start + i) % n)];
        }
        Synth::Add(out, swoosh, start, 0.8f * side, true);
        Samples plunge = Hit(noise, 0.12, 600, 1.0, 0.02, 180, 0.05, 1.2);
        Synth::Add(out, plunge, start, 0.7f * side, true);
        for (int d = 0; d < 3; ++d) {
            int dlen = Synth::Length(0.05);
            // Base pitches of 1200, 1650 and 2100 Hz, each raised by a random amount below 300.
            double hz = 1200 + 450 * d + 300 * noise.Uniform();
            Samples drip(static_cast<size_t>(dlen));
            for (int i = 0; i < dlen; ++i) {
                double t = double(i) / kRate;
                // The squared term makes the pitch climb as hz * (1 + 12 t), so a drip ends its
                // 0.05 s at 1.6 times its starting pitch.
                drip[i] = static_cast<float>(std::sin(kTau * hz * (t + 6.0 * t * t)) * std::exp(-t / 0.012));
            }
            // Drips fall 0.5 to 0.81 s after their stroke, once the 0.45 s swoosh is over.
            Synth::Add(out, drip, start + Synth::Length(0.5 + 0.13 * d + 0.05 * noise.Uniform()), 0.35f, true);
        }
    }
    return out;
}

Samples RunningSounds::Bike() {
    // A bicycle: tyre roar pulsing with the wheel, the freewheel's ticking and the pedal rhythm.
    int n = LoopLength();
    Noise noise(0xB1CE);
    Samples out = Synth::Band(noise, n, 120, 450, true);
    const double wheel = Synth::Snap(3.5, n);
    const double pedal = Synth::Snap(1.5, n);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The two swells multiply, so the roar moves between about 0.26 and 0.5, lowest when both
        // dip together.
        out[i] *= 0.5f * Swell(wheel, t, 0.75) * Swell(pedal, t, 0.7);
    }
    const int ticks = 48;
    for (int k = 0; k < ticks; ++k) {
        int len = Synth::Length(0.012);
        Samples tick(static_cast<size_t>(len));
        for (int i = 0; i < len; ++i) {
            double t = double(i) / kRate;
            tick[i] = static_cast<float>(std::sin(kTau * 3200 * t) * std::exp(-t / 0.0015));
        }
        // Rounding each position from k spreads the ticks evenly even if n does not divide by 48.
        // Louder and softer ticks alternate, and the even count keeps that going across the
        // restart.
        Synth::Add(out, tick, static_cast<int>(std::lround(double(k) * n / ticks)), k % 2 ? 0.25f : 0.35f, true);
    }
    return out;
}

Samples RunningSounds::WoodDrill() {
    int n = Synth::Length(1.0);
    Samples out = Motor({.hz = 240, .harmonics = 6, .tilt = 1.3, .even = 0.7, .flutterHz = 8, .flutterDepth = 0.2,
                         .waverHz = 2, .waver = 0.2, .noise = 0.4, .noiseLow = 80, .noiseHigh = 250, .seed = 0x30D},
                        n);
    Noise noise(0x30E);
    Samples chips = Synth::Band(noise, n, 700, 2000, true); // the bit biting into the grain
    const double bite = Synth::Snap(16, n);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double b = 0.5 * (1 + std::sin(kTau * bite * t));
        // Squaring b narrows each of the 16 bites a second: halfway up, the chips are at 0.225
        // rather than 0.45, and between bites they drop to zero.
        out[i] = 0.6f * out[i] + static_cast<float>(0.9 * b * b) * chips[i];
    }
    return out;
}

Samples RunningSounds::StoneDrill() {
    int n = Synth::Length(1.0);
    Samples out = Motor({.hz = 170, .harmonics = 10, .tilt = 0.9, .even = 0.6, .flutterHz = 20, .flutterDepth = 0.5,
                         .waverHz = 3, .waver = 0.4, .noise = 0.6, .noiseLow = 250, .noiseHigh = 700, .seed = 0x5707},
                        n);
    Noise noise(0x5708);
    Samples grit = Synth::Band(noise, n, 3500, 9000, true); // grit off a hard face, harsher than wood
    const double grind = Synth::Snap(28, n);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // Unlike the wood drill's chips, the grit never stops: its gain stays between 0.24 and
        // 0.8.
        out[i] = 0.6f * out[i] + 0.8f * Swell(grind, t, 0.3) * grit[i];
    }
    return out;
}

} // namespace soundgen
