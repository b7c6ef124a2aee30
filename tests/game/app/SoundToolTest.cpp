/*
 * Exercises the sound tool against a null audio backend that counts plays, with virtual time
 * standing in for waiting. The fixture points resources at small test clips and opens in-memory
 * preferences before dropping the tool, so that the next inst() starts from that state. Tests then
 * write preferences, call inst(), and compare the player's state, the play count and the captured
 * log.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/app/ModelEvents.h"
#include "game/app/SoundTool.h"
#include "support/LogCapture.h"

using eng::PlayerPrefs;

namespace {

struct SoundToolTest : ::testing::Test {
    // Not owned: the unique_ptr moves into SetCurrent, so this pointer serves only until TearDown
    // replaces the backend.
    eng::NullAudioBackend* backend = nullptr;
    void SetUp() override {
        eng::Resources::SetRoots(KORVEL_TEST_DATA "/sound");
        PlayerPrefs::OpenInMemory();
        auto b = std::make_unique<eng::NullAudioBackend>();
        backend = b.get();
        eng::AudioBackend::SetCurrent(std::move(b));
        // Comes last, so the tool a test creates finds the new preferences and backend already in
        // place.
        SoundTool::ResetInstance();
    }
    void TearDown() override {
        // The tool goes before the backend it plays through.
        SoundTool::ResetInstance();
        eng::AudioBackend::SetCurrent(nullptr);
        eng::Resources::SetRoots({}, {});
    }
    // Moves virtual time without sleeping; the main clock must be on its virtual source, since the
    // pointer is used unchecked.
    void Wait(double seconds) { eng::Clock::Main().Virtual()->Advance(seconds); }
};

TEST_F(SoundToolTest, OneShotsOverlapAndLoopsReplaceTheEffectClip) {
    auto& sound = SoundTool::inst();
    sound.PlaySoundEffect("Sound/button_click");
    sound.PlaySoundEffect("Sound/button_click");
    EXPECT_EQ(backend->PlayCount(), 2);
    EXPECT_TRUE(sound.SfxPlayer()->IsPlaying());
    Wait(0.2);
    EXPECT_FALSE(sound.SfxPlayer()->IsPlaying()) << "a one-shot ends with its clip";

    sound.PlaySoundEffect("Sound/car", true);
    EXPECT_EQ(sound.SfxPlayer()->Clip()->path, "Sound/car");
    Wait(5.0);
    EXPECT_TRUE(sound.SfxPlayer()->IsPlaying()) << "a loop plays on";
    sound.StopSoundEffect();
    EXPECT_FALSE(sound.SfxPlayer()->IsPlaying());
}

TEST_F(SoundToolTest, AMissingOrBrokenClipPlaysNothingAndSaysWhich) {
    test::LogCapture log;
    SoundTool::inst().PlaySoundEffect("Sound/finish_v");
    // The first path fails to load at all, while this one finds a file whose contents are
    // rejected, hence the two different warnings.
    SoundTool::inst().PlaySoundEffect("Sound/broken");
    EXPECT_EQ(backend->PlayCount(), 0);
    EXPECT_TRUE(log.Has("Failed to load resource   Sound/finish_v", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("broken.wav is not a PCM WAVE file", eng::LogLevel::Warning)) << log.All();
}

TEST_F(SoundToolTest, StoredMuteIsAppliedAtCreationAndMutedEffectsLoadNothing) {
    // Must be stored before the first inst() of the test, because the tool takes its mutes from
    // the preferences on creation.
    PlayerPrefs::SetInt("sfx_mute", 1);
    test::LogCapture log;
    auto& sound = SoundTool::inst();
    EXPECT_TRUE(sound.sfxMute);
    EXPECT_FALSE(sound.musicMute);
    EXPECT_TRUE(sound.SfxPlayer()->Mute());
    // Loading a missing clip logs a warning, so a log without warnings shows that the mute is
    // tested before the load.
    sound.PlaySoundEffect("Sound/nothing-here");
    EXPECT_EQ(backend->PlayCount(), 0);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << "a muted effect is not even loaded";
    EXPECT_FALSE(PlayerPrefs::HasKey("music_mute")) << "switches never touched stay unwritten";
}

TEST_F(SoundToolTest, SwitchesAreStoredAndAnnounced) {
    auto& sound = SoundTool::inst();
    int updates = 0;
    sound.AddListener(SoundEvent::MUTE_UPDATE, Listener([&](const std::any&) { ++updates; }));
    sound.SetMusicMute(true);
    // IsMute needs both switches on; music alone is not enough.
    EXPECT_FALSE(sound.IsMute()) << "only one of the two is muted";
    sound.SwitchSfxMute();
    EXPECT_TRUE(sound.IsMute());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("sfx_mute"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("music_mute"), 1);
    sound.SwitchVibrateMute();
    EXPECT_EQ(PlayerPrefs::GetInt("vibrate"), 1);
    EXPECT_EQ(updates, 2) << "the vibration switch sends nothing";
    // Both switches are on here, so the joint switch turns both off.
    sound.SwitchMute();
    EXPECT_FALSE(sound.sfxMute || sound.musicMute);
}

TEST_F(SoundToolTest, MutingKeepsALoopPlayingSilently) {
    auto& sound = SoundTool::inst();
    sound.PlaySoundEffect("Sound/car", true);
    auto* player = sound.SfxPlayer();
    sound.SetSfxMute(true);
    EXPECT_TRUE(player->IsPlaying());
    sound.SetSfxMute(false);
    EXPECT_TRUE(player->IsPlaying());
}

} // namespace

namespace {

// The package's own music loop, through PlayBGM, under the stored and the switched "music_mute".
TEST_F(SoundToolTest, TheMusicLoopPlaysThroughPlayBgmAndStopsUnderMusicMute) {
    // Replaces the fixture's test clips with the shipped assets, and has to come before the first
    // PlayBGM.
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
    auto& sound = SoundTool::inst();
    sound.PlayBGM(SoundTool::BGM_PATH);
    eng::AudioSource* music = sound.MusicPlayer();
    ASSERT_TRUE(music->Clip()) << "the package holds " << SoundTool::BGM_PATH;
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    const int plays = backend->PlayCount();
    sound.PlayBGM(SoundTool::BGM_PATH);
    EXPECT_EQ(backend->PlayCount(), plays) << "asked again, the playing loop goes on";
    Wait(30.0);
    EXPECT_TRUE(music->IsPlaying()) << "a loop plays on past its length";

    sound.SetMusicMute(true);
    EXPECT_FALSE(music->IsPlaying());
    // The default of 0 makes a key that was not written fail this check.
    EXPECT_EQ(PlayerPrefs::GetInt("music_mute", 0), 1);
    sound.SetMusicMute(false);
    EXPECT_TRUE(music->IsPlaying()) << "switched back on, the music asked for comes back";
    sound.StopBGM();
    EXPECT_FALSE(music->IsPlaying());

    // Stored on from an earlier run: nothing plays from the first call.
    PlayerPrefs::SetInt("music_mute", 1);
    // The references above came from the instance dropped here, so the tool and its player are
    // fetched again below.
    SoundTool::ResetInstance();
    SoundTool::inst().PlayBGM(SoundTool::BGM_PATH);
    EXPECT_FALSE(SoundTool::inst().MusicPlayer()->IsPlaying());
}

} // namespace
