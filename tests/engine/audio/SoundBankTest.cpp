// The generated clips under assets/Sound: every name the game loads, seamless loops, even
// levels, and files that are exactly what korvel-soundgen writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioClip.h"
#include "support/TempDir.h"
#include "tools/soundgen/Levels.h"
#include "tools/soundgen/SoundBank.h"
#include "tools/soundgen/WavFile.h"

namespace {

using soundgen::Levels;
using soundgen::SoundBank;

const std::filesystem::path kSoundDir = std::filesystem::path(KORVEL_ASSETS_DIR) / "Sound";

const std::set<std::string> kLoops = {"boat", "car", "plane", "player", "bike", "wing", "zuandiji",
                                      "snowmobile", "canoe", "sandcar", "moto", "train", "weeder",
                                      "wood_drill", "stone_drill", "music_race"};
const std::set<std::string> kEffects = {"button_click", "du", "coin_move", "finish_v",
                                        "finish_l", "wood_destroy", "stone_destroy"};

std::vector<float> Committed(const std::string& name) {
    std::vector<float> samples;
    int rate = 0;
    EXPECT_TRUE(soundgen::WavFile::Decode(test::ReadFile(kSoundDir / (name + ".wav")), samples, rate)) << name;
    EXPECT_EQ(rate, 44100) << name;
    return samples;
}

const SoundBank::Files& Generated() {
    static const SoundBank::Files files = SoundBank::Encode();
    return files;
}

// A loop is seamless when stepping from its last sample to its first is no bigger a jump
// than the steps inside it.
bool Seamless(const std::vector<float>& loop) { return Levels::SeamJump(loop) <= 2.5 * Levels::MeanStep(loop); }

TEST(SoundBankTest, EveryClipTheGameLoadsIsCommittedAsPcmMono) {
    std::set<std::string> names;
    for (const auto& clip : SoundBank::Clips()) {
        names.insert(clip.name);
        EXPECT_EQ(clip.loop, kLoops.count(clip.name) == 1) << clip.name;
    }
    std::set<std::string> expected = kLoops;
    expected.insert(kEffects.begin(), kEffects.end());
    EXPECT_EQ(names, expected);

    for (const auto& name : expected) {
        eng::AudioClip clip;
        ASSERT_TRUE(eng::AudioClip::ReadWavHeader(kSoundDir / (name + ".wav"), clip)) << name;
        EXPECT_EQ(clip.channels, 1) << name;
        EXPECT_EQ(clip.sampleRate, 44100) << name;
        EXPECT_GT(clip.length, 0.05) << name;
        // The music is a few bars; every other clip is short.
        EXPECT_LT(clip.length, name == "music_race" ? 10.0 : 2.5) << name;
    }
}

TEST(SoundBankTest, LoopsAreSeamlessAndTheMeasureCatchesACutLoop) {
    for (const auto& name : kLoops) {
        auto loop = Committed(name);
        ASSERT_FALSE(loop.empty()) << name;
        EXPECT_TRUE(Seamless(loop)) << name << ": seam " << Levels::SeamJump(loop) << " vs mean step "
                                    << Levels::MeanStep(loop);
    }
    // Cutting a loop off a fraction of a cycle early, the mistake a seam test is for, is caught.
    for (const std::string name : {"car", "moto", "weeder"}) {
        auto loop = Committed(name);
        loop.resize(loop.size() - 157);
        EXPECT_FALSE(Seamless(loop)) << name;
    }
}

TEST(SoundBankTest, LevelsAreEvenAndNothingClips) {
    for (const auto& clip : SoundBank::Clips()) {
        auto samples = Committed(clip.name);
        double rmsDb = Levels::ToDb(Levels::Rms(samples));
        double target = clip.loop ? SoundBank::kLoopRmsDb : SoundBank::kEffectRmsDb;
        EXPECT_NEAR(rmsDb, target, 0.5) << clip.name;
        EXPECT_LT(Levels::ToDb(Levels::Peak(samples)), -1.0) << clip.name;
        if (!clip.loop) {
            // One-shots start and end at rest: no click when they begin or are cut off.
            EXPECT_LT(std::abs(samples.front()), 0.01f) << clip.name;
            EXPECT_LT(std::abs(samples.back()), 0.01f) << clip.name;
        }
    }
    EXPECT_LT(SoundBank::kLoopRmsDb, SoundBank::kEffectRmsDb);
}

TEST(SoundBankTest, CommittedFilesAreWhatTheGeneratorWrites) {
    EXPECT_EQ(SoundBank::Differences(kSoundDir, Generated()), std::vector<std::string>{})
        << "run korvel-soundgen to regenerate assets/Sound";
    // Fixed seeds: a second rendering is byte for byte the first.
    const auto& clip = SoundBank::Clips().front();
    EXPECT_EQ(soundgen::WavFile::Encode(SoundBank::Render(clip), soundgen::kRate), Generated().front().second);
}

TEST(SoundBankTest, CheckReportsMissingChangedAndLeftoverClips) {
    test::TempDir dir;
    ASSERT_TRUE(SoundBank::Write(dir.Path(), Generated()));
    EXPECT_TRUE(SoundBank::Differences(dir.Path(), Generated()).empty());

    std::filesystem::remove(dir.Path() / "du.wav");
    {
        std::fstream f(dir.Path() / "train.wav", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(1000);
        f.put('\x7f');
    }
    // A clip the generator no longer writes would still load by its old name.
    dir.Write("horn.wav", "RIFF");
    dir.Write("notes.txt", "not a clip");
    auto differ = SoundBank::Differences(dir.Path(), Generated());
    std::sort(differ.begin(), differ.end());
    EXPECT_EQ(differ, (std::vector<std::string>{"du.wav", "horn.wav", "train.wav"}));

    ASSERT_TRUE(SoundBank::Write(dir.Path(), Generated()));
    EXPECT_TRUE(SoundBank::Differences(dir.Path(), Generated()).empty());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "notes.txt"));
}

TEST(SoundBankTest, WavFilesRoundTripAndOnlyPcmMonoDecodes) {
    std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.999f, -1.0f, 2.0f};
    std::string bytes = soundgen::WavFile::Encode(samples, 22050);
    std::vector<float> back;
    int rate = 0;
    ASSERT_TRUE(soundgen::WavFile::Decode(bytes, back, rate));
    EXPECT_EQ(rate, 22050);
    ASSERT_EQ(back.size(), samples.size());
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(back[i], samples[i], 1.0 / 32000) << i;
    EXPECT_NEAR(back[5], 1.0f, 1.0 / 32000); // clamped, not wrapped round to negative

    std::string stereo = bytes;
    stereo[22] = 2;
    EXPECT_FALSE(soundgen::WavFile::Decode(stereo, back, rate));
    std::string floats = bytes;
    floats[20] = 3;
    EXPECT_FALSE(soundgen::WavFile::Decode(floats, back, rate));
    EXPECT_FALSE(soundgen::WavFile::Decode(bytes.substr(0, 30), back, rate));
}

TEST(SoundBankTest, NormaliseHitsTheTargetAndKeepsPeaksUnderTheCeiling) {
    // A spiky signal: plain scaling to the RMS target would push the spikes past full scale.
    std::vector<float> spiky(44100, 0.01f);
    for (size_t i = 0; i < spiky.size(); i += 441) spiky[i] = 1.0f;
    Levels::Normalise(spiky, -16.0, -1.5);
    EXPECT_LE(Levels::ToDb(Levels::Peak(spiky)), -1.5 + 1e-6);
    EXPECT_NEAR(Levels::ToDb(Levels::Rms(spiky)), -16.0, 0.5);
}

} // namespace
