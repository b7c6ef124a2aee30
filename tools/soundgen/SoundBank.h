#pragma once
// Every clip the game plays, by the name it is loaded by ("Sound/<name>"), rendered to the
// common levels and written as <name>.wav.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct ClipSpec {
    std::string name;
    bool loop;
    Samples (*make)();
};

class SoundBank {
public:
    static constexpr double kLoopRmsDb = -20.0;   // running sounds sit under the effects
    static constexpr double kEffectRmsDb = -16.0;
    static constexpr double kPeakDb = -1.5;       // under -1 dBFS after rounding to 16 bits

    static const std::vector<ClipSpec>& Clips();
    // The clip at its final level.
    static Samples Render(const ClipSpec& clip);
    static std::string FileName(const ClipSpec& clip) { return clip.name + ".wav"; }
    // File name and WAVE bytes of every clip.
    using Files = std::vector<std::pair<std::string, std::string>>;
    static Files Encode();
    // Writes the files and removes the clips in `dir` it no longer writes; false (after
    // saying why on stderr) when one can't be written.
    static bool Write(const std::filesystem::path& dir, const Files& files);
    // The names of `files` that are missing from `dir` or differ there, then the clips in
    // `dir` that are none of them.
    static std::vector<std::string> Differences(const std::filesystem::path& dir, const Files& files);
    // Whether `name` is one of `files`.
    static bool Writes(const Files& files, const std::string& name);

private:
    static std::vector<std::string> Strays(const std::filesystem::path& dir, const Files& files);
};

} // namespace soundgen
