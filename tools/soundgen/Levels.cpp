/*
 * Measures clips and brings them to a wanted loudness under a peak limit. Levels are given in
 * decibels relative to amplitude 1 and turned into linear factors before use.
 */
#include "tools/soundgen/Levels.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double Levels::Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

double Levels::Peak(const std::vector<float>& samples) {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(double(s)));
    return peak;
}

// The floor keeps silence finite: amplitude 0 gives -240 dB instead of minus infinity.
double Levels::ToDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }
double Levels::FromDb(double db) { return std::pow(10.0, db / 20.0); }

void Levels::Normalise(std::vector<float>& samples, double rmsDb, double peakDb) {
    const double target = FromDb(rmsDb);
    const double ceiling = FromDb(peakDb);
    const double knee = ceiling * 0.5;
    // Squashing peaks lowers the RMS, so each pass scales up again and limits what then sticks
    // out. It ends early once a freshly scaled clip already fits under the ceiling.
    for (int pass = 0; pass < 12; ++pass) {
        double rms = Rms(samples);
        // Silent or empty clips leave here unchanged, before the division by rms.
        if (rms <= 0) return;
        for (float& s : samples) s = static_cast<float>(s * target / rms);
        if (Peak(samples) <= ceiling) return;
        for (float& s : samples) {
            double a = std::abs(double(s));
            if (a <= knee) continue;
            // With a ceiling of 0.8 the knee is 0.4, and a sample at 1.2 becomes 0.4 + 0.4 *
            // tanh(2), about 0.79.
            a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
            s = static_cast<float>(std::copysign(a, double(s)));
        }
    }
    // Still too hot after limiting: give up loudness rather than clip.
    double peak = Peak(samples);
    if (peak > ceiling)
        for (float& s : samples) s = static_cast<float>(s * ceiling / peak);
}

double Levels::SeamJump(const std::vector<float>& samples) {
    return samples.empty() ? 0.0 : std::abs(double(samples.front()) - samples.back());
}

double Levels::MeanStep(const std::vector<float>& samples) {
    if (samples.size() < 2) return 0.0;
    double sum = 0;
    for (size_t i = 1; i < samples.size(); ++i) sum += std::abs(double(samples[i]) - samples[i - 1]);
    return sum / static_cast<double>(samples.size() - 1);
}

} // namespace soundgen
