/*
 * Converts between float samples and WAVE bytes held in a string. Encode writes a fixed 44-byte
 * header before the samples, while Decode walks the chunks and so also accepts others ahead of the
 * data. Put and Get work byte by byte, lowest first, so the result doesn't depend on the machine's
 * byte order.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace soundgen {
namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t Get(const std::string& in, size_t at, int bytes) {
    uint32_t v = 0;
    // Where char is signed, a byte such as 0xFF would otherwise widen to 0xFFFFFFFF and overwrite
    // the higher bytes.
    for (int i = 0; i < bytes; ++i) v |= uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

std::string WavFile::Encode(const std::vector<float>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the samples.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second: 44100 samples of 2 bytes make 88200.
    Put(out, static_cast<uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Clamped before scaling, since 1.5 would become 49151, which doesn't fit in 16 bits.
        auto v = static_cast<int16_t>(std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0));
        Put(out, static_cast<uint16_t>(v), 2);
    }
    return out;
}

bool WavFile::Decode(const std::string& bytes, std::vector<float>& samples, int& rate) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return false;
    bool fmtOk = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        size_t size = Get(bytes, at + 4, 4);
        at += 8;
        // A chunk that claims more bytes than are left ends the decoding, which keeps the reads
        // below inside the string.
        if (at + size > bytes.size()) return false;
        if (id == "fmt " && size >= 16) {
            fmtOk = Get(bytes, at, 2) == 1 && Get(bytes, at + 2, 2) == 1 && Get(bytes, at + 14, 2) == 16;
            rate = static_cast<int>(Get(bytes, at + 4, 4));
        } else if (id == "data") {
            // The format must come before the data, or the samples can't be interpreted.
            if (!fmtOk) return false;
            samples.resize(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<float>(static_cast<int16_t>(Get(bytes, at + 2 * i, 2)) / 32767.0);
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at += size + (size & 1);
    }
    return false;
}

} // namespace soundgen
