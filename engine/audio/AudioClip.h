#pragma once
// A sound clip resource ("Sound/finish_v" -> Sound/finish_v.wav). The clip knows its
// file and its length; the audio backend decodes it when it is first played.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/ResourceLoader.h"

namespace eng {

struct AudioClip {
    std::string path;
    std::filesystem::path file;
    int sampleRate = 0;
    int channels = 0;
    double length = 0.0; // seconds

    // Reads the RIFF/WAVE header of `file`; false when it is not a PCM WAVE file.
    static bool ReadWavHeader(const std::filesystem::path& file, AudioClip& out);
};

template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(std::string_view path);
};

} // namespace eng
