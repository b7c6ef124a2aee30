#pragma once
// A biquad (RBJ cookbook) for shaping noise and tones.
#include <vector>

namespace soundgen {

class Filter {
public:
    static Filter LowPass(double hz, double q = 0.7071);
    static Filter HighPass(double hz, double q = 0.7071);
    static Filter BandPass(double hz, double q);

    float Process(float x);
    // Circular runs the buffer twice and keeps the second pass, so the filter state at the
    // start continues from the end and a loop has no seam.
    void Apply(std::vector<float>& samples, bool circular);

private:
    Filter(double b0, double b1, double b2, double a0, double a1, double a2);
    double _b0, _b1, _b2, _a1, _a2;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

} // namespace soundgen
