#pragma once
// A seeded white-noise source of our own (splitmix64), so a seed gives the same clip with
// every compiler and standard library.
#include <cstdint>

namespace soundgen {

class Noise {
public:
    explicit Noise(uint64_t seed) : _state(seed) {}
    uint64_t Next();
    double Uniform(); // [0, 1)
    float White();    // [-1, 1)

private:
    uint64_t _state;
};

} // namespace soundgen
