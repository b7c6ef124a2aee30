/*
 * Renders the clip table to WAVE bytes in memory, then either writes them to a directory or
 * compares them with what it holds. Encode turns the rows of Clips into pairs of file name and
 * bytes. Write and Differences both take that list, so a check compares the very bytes a write
 * would put on disk. Strays finds the .wav files the list doesn't name, which Write removes and
 * Differences reports.
 */
#include "tools/soundgen/SoundBank.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/soundgen/EffectSounds.h"
#include "tools/soundgen/Levels.h"
#include "tools/soundgen/MusicSounds.h"
#include "tools/soundgen/RunningSounds.h"
#include "tools/soundgen/WavFile.h"

namespace soundgen {

const std::vector<ClipSpec>& SoundBank::Clips() {
    // Built on the first call and kept for the whole run, so references to its rows stay valid.
    // The name sets the file name and the flag sets the loudness: "zuandiji" is made by Drill,
    // saved as zuandiji.wav and levelled as a loop.
    static const std::vector<ClipSpec> clips = {
        {"boat", true, &RunningSounds::Boat},
        {"car", true, &RunningSounds::Car},
        {"plane", true, &RunningSounds::Plane},
        {"player", true, &RunningSounds::Player},
        {"bike", true, &RunningSounds::Bike},
        {"wing", true, &RunningSounds::Wing},
        {"zuandiji", true, &RunningSounds::Drill},
        {"snowmobile", true, &RunningSounds::Snowmobile},
        {"canoe", true, &RunningSounds::Canoe},
        {"sandcar", true, &RunningSounds::SandCar},
        {"moto", true, &RunningSounds::Moto},
        {"train", true, &RunningSounds::Train},
        {"weeder", true, &RunningSounds::Weeder},
        {"button_click", false, &EffectSounds::ButtonClick},
        {"du", false, &EffectSounds::Du},
        {"coin_move", false, &EffectSounds::CoinMove},
        {"finish_v", false, &EffectSounds::FinishWin},
        {"finish_l", false, &EffectSounds::FinishLoss},
        {"wood_destroy", false, &EffectSounds::WoodDestroy},
        {"stone_destroy", false, &EffectSounds::StoneDestroy},
        {"wood_drill", true, &RunningSounds::WoodDrill},
        {"stone_drill", true, &RunningSounds::StoneDrill},
        {"music_race", true, &MusicSounds::RaceLoop},
    };
    return clips;
}

Samples SoundBank::Render(const ClipSpec& clip) {
    Samples samples = clip.make();
    Levels::Normalise(samples, clip.loop ? kLoopRmsDb : kEffectRmsDb, kPeakDb);
    return samples;
}

SoundBank::Files SoundBank::Encode() {
    Files files;
    for (const auto& clip : Clips()) files.emplace_back(FileName(clip), WavFile::Encode(Render(clip), kRate));
    return files;
}

bool SoundBank::Write(const std::filesystem::path& dir, const Files& files) {
    std::error_code ec;
    // The error code isn't tested here: a directory that can't be made shows up as a file that
    // won't open below.
    std::filesystem::create_directories(dir, ec);
    for (const auto& [name, bytes] : files) {
        auto file = dir / name;
        // Binary mode keeps a sample byte that equals a newline from being translated on Windows.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // A stream that failed to open also fails here, so the one test reports both cases.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::cerr << "korvel-soundgen: can't write " << file.string() << "\n";
            return false;
        }
    }
    // Reached only once the loop above has got through the whole list; a failed write returns
    // early and leaves the old clips in place.
    for (const auto& name : Strays(dir, files)) {
        std::filesystem::remove(dir / name, ec);
        std::cout << "korvel-soundgen: removed " << (dir / name).string() << ", which it no longer writes\n";
    }
    return true;
}

bool SoundBank::Writes(const Files& files, const std::string& name) {
    return std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.first == name; });
}

std::vector<std::string> SoundBank::Strays(const std::filesystem::path& dir, const Files& files) {
    std::vector<std::string> strays;
    std::error_code ec;
    // With the error code, a directory that can't be opened gives an empty range instead of an
    // exception, so a missing one has no strays.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The comparison is exact, so files with another extension, even ".WAV", are left alone.
        if (entry.path().extension() == ".wav" && !Writes(files, name)) strays.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::sort(strays.begin(), strays.end());
    return strays;
}

std::vector<std::string> SoundBank::Differences(const std::filesystem::path& dir, const Files& files) {
    std::vector<std::string> differ;
    for (const auto& [name, bytes] : files) {
        std::ifstream in(dir / name, std::ios::binary);
        // The extra parentheses stop the line from being parsed as a function declaration.
        std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open() || have != bytes) differ.push_back(name);
    }
    auto strays = Strays(dir, files);
    differ.insert(differ.end(), strays.begin(), strays.end());
    return differ;
}

} // namespace soundgen
