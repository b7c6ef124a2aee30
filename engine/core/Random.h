#pragma once
// The engine's seedable generator. Our own (xoshiro128**) rather than <random>'s
// distributions, so a seed plays the same race on every compiler and platform.
#include <cstdint>

namespace eng {

class Random {
public:
    // The whole generator, so a replay can put it back where a recorded race found it.
    struct State {
        uint32_t words[4] = {};
        bool operator==(const State&) const = default;
    };

    static void InitState(uint32_t seed);
    static State GetState();
    // An all-zero state (which the generator cannot leave) becomes the InitState(0) one.
    static void SetState(const State& state);
    // Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1).
    static float Value();
    static uint32_t NextU32();
};

} // namespace eng
