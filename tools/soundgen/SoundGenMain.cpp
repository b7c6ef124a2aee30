// korvel-soundgen: synthesises every sound clip of the game into assets/Sound/.
#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/soundgen/Levels.h"
#include "tools/soundgen/SoundBank.h"

// Without flags it encodes the clips and writes them. Either flag keeps it from writing, and with
// both the report comes first and the check then decides the exit code.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound clips (16-bit PCM mono WAVE, 44.1 kHz)"};
    std::string out = KORVEL_ASSETS_DIR "/Sound";
    bool check = false;
    bool report = false;
    app.add_option("--out", out, "directory the clips are written to")->capture_default_str();
    app.add_flag("--check", check, "write nothing; exit 1 when the files in --out differ from what would be written");
    app.add_flag("--report", report, "print each clip's length, RMS, peak and loop seam");
    // The macro returns from main by itself on a bad option or --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    if (report) {
        for (const auto& clip : soundgen::SoundBank::Clips()) {
            auto s = soundgen::SoundBank::Render(clip);
            // The cast keeps the fraction of a second: 66150 samples at 44100 Hz print as 1.5,
            // where integer division would give 1.
            std::cout << clip.name << (clip.loop ? " loop " : " once ") << double(s.size()) / soundgen::kRate
                      << " s, rms " << soundgen::Levels::ToDb(soundgen::Levels::Rms(s)) << " dBFS, peak "
                      << soundgen::Levels::ToDb(soundgen::Levels::Peak(s)) << " dBFS";
            // A one-shot never runs from its last sample into its first, so the seam is printed
            // for loops only.
            if (clip.loop)
                std::cout << ", seam " << soundgen::Levels::SeamJump(s) << " vs mean step "
                          << soundgen::Levels::MeanStep(s);
            std::cout << "\n";
        }
    }
    auto files = soundgen::SoundBank::Encode();
    if (check) {
        auto differ = soundgen::SoundBank::Differences(out, files);
        // Differences mixes two kinds of name; Writes tells a clip that is stale or absent from a
        // stray file.
        for (const auto& name : differ)
            std::cerr << "korvel-soundgen: "
                      << (soundgen::SoundBank::Writes(files, name) ? "out of date: " : "not written by it: ")
                      << out << "/" << name << "\n";
        if (differ.empty()) return 0;
        std::cerr << "korvel-soundgen: " << differ.size()
                  << " file(s) differ from what it writes; change tools/soundgen and run it instead of "
                     "editing its output\n";
        return 1;
    }
    if (report) return 0;
    // Write has already printed the reason, so only the exit code is left to set.
    if (!soundgen::SoundBank::Write(out, files)) return 1;
    std::cout << "wrote " << files.size() << " clips to " << out << "\n";
    return 0;
}
