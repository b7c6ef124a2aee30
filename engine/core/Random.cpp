/*
 * Draws its numbers from one process-wide state of four words, which each draw reads and advances,
 * so the order of calls decides what every caller gets. Seeding spreads a single 32-bit value over
 * the four words, the integer and float draws are all derived from NextU32, and putting back a
 * saved state resumes the sequence exactly where it was.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {

uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

} // namespace

void Random::InitState(uint32_t seed) {
    uint32_t x = seed;
    for (auto& word : s) word = SplitMix32(x);
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

Random::State Random::GetState() {
    State state;
    for (int i = 0; i < 4; ++i) state.words[i] = s[i];
    return state;
}

void Random::SetState(const State& state) {
    if ((state.words[0] | state.words[1] | state.words[2] | state.words[3]) == 0) {
        InitState(0);
        return;
    }
    for (int i = 0; i < 4; ++i) s[i] = state.words[i];
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, because the distance from a large negative min to a large max
    // does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased for any span.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    // A low word of at least span needs no further check, which usually saves the division. For
    // span 6 the threshold is 4, so low words 0 to 3 are drawn again; a call may therefore advance
    // the state more than once.
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // The divisor is one less than in Value(), so the highest draw gives 1 and max can be reached.
    const float v = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * v;
}

} // namespace eng
