#pragma once
// 16-bit PCM mono RIFF/WAVE, the only format the generator writes.
#include <string>
#include <vector>

namespace soundgen {

class WavFile {
public:
    // Rounds to 16 bits; samples are clamped to [-1, 1].
    static std::string Encode(const std::vector<float>& samples, int rate);
    // False unless `bytes` hold a 16-bit PCM mono WAVE; samples come back in [-1, 1).
    static bool Decode(const std::string& bytes, std::vector<float>& samples, int& rate);
};

} // namespace soundgen
