/*
 * Finds a sound file and reads just enough of its WAVE header to know its format and length. Load
 * resolves the path and fills a clip through ReadWavHeader, which walks the chunks without loading
 * any samples.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

// WAVE numbers are little-endian; the cast keeps the top byte's shift unsigned.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

// `out` is written only on success.
bool AudioClip::ReadWavHeader(const std::filesystem::path& file, AudioClip& out) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
        return false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
    bool haveFmt = false, haveData = false;
    unsigned char chunk[8];
    // Stops at the data chunk, so the format chunk has to come before it.
    while (!haveData && in.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = U32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return false;
            format = U16(fmt);
            channels = U16(fmt + 2);
            rate = U32(fmt + 4);
            bits = U16(fmt + 14);
            haveFmt = true;
            // Skips any format extension; chunks are padded to an even size.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (!std::memcmp(chunk, "data", 4)) {
            dataBytes = size;
            haveData = true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    // Format 1 is PCM; the zero checks protect the division below.
    if (!haveFmt || !haveData || format != 1 || channels == 0 || rate == 0 || bits == 0) return false;
    out.file = file;
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    // 176400 bytes at 44100 Hz, 2 channels and 16 bits last 1 second.
    out.length = static_cast<double>(dataBytes) / (double(rate) * channels * (bits / 8));
    return true;
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(std::string_view path) {
    auto file = Resources::Resolve(path, {".wav"});
    if (!file) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    if (!AudioClip::ReadWavHeader(*file, *clip)) {
        Log::Warning("@AudioClip->Load " + file->string() + " is not a PCM WAVE file");
        return nullptr;
    }
    return clip;
}

} // namespace eng
