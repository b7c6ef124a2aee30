/*
 * Turns a 64-bit counter into well-mixed random values; each draw advances the state once.
 */
#include "tools/soundgen/Noise.h"

namespace soundgen {

uint64_t Noise::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps 53 bits, a double's precision, and scales by 2^-53.
double Noise::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

float Noise::White() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

} // namespace soundgen
