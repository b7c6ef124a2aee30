#pragma once
// Loudness and seam measurements, and the normalisation every clip goes through.
#include <vector>

namespace soundgen {

class Levels {
public:
    static double Rms(const std::vector<float>& samples);
    static double Peak(const std::vector<float>& samples);
    static double ToDb(double amplitude);
    static double FromDb(double db);
    // Scales to `rmsDb`; a soft limiter on the loudest samples keeps the peak at or below
    // `peakDb` (memoryless, so a loop stays seamless).
    static void Normalise(std::vector<float>& samples, double rmsDb, double peakDb);
    // The step from the last sample back to the first, and the mean step inside the clip.
    static double SeamJump(const std::vector<float>& samples);
    static double MeanStep(const std::vector<float>& samples);
};

} // namespace soundgen
