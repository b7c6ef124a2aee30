// The sound backend on SDL's dummy audio driver: it mixes on a real audio thread in real
// time without a sound card, so voices end as on a desktop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/soundgen/SoundBank.h"

namespace {

using eng::SdlAudioBackend;
using namespace std::chrono_literals;

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (_old) ::setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> _old;
};

// Polls until `done` holds; false after `limit` of real time.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        _package = eng::Resources::PackageRoot();
        _overlay = eng::Resources::OverlayRoot();
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        _mixer = SdlAudioBackend::TryCreate();
        ASSERT_NE(_mixer, nullptr) << "the dummy audio driver should always open";
    }
    void TearDown() override {
        _mixer.reset();
        eng::Resources::SetRoots(_package, _overlay);
    }
    static std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
        return eng::ResourceLoader<eng::AudioClip>::Load("Sound/" + name);
    }

    AudioDriver _driver{"dummy"};
    std::unique_ptr<SdlAudioBackend> _mixer;

private:
    std::filesystem::path _package, _overlay;
};

TEST_F(SdlAudioBackendTest, PlaysEveryClipLoopsKeepGoingOneShotsEnd) {
    struct Playing {
        std::string name;
        bool loop;
        double length;
        eng::AudioBackend::Voice voice;
    };
    std::vector<Playing> voices;
    double longest = 0;
    for (const auto& clipInfo : soundgen::SoundBank::Clips()) {
        auto clip = Clip(clipInfo.name);
        ASSERT_NE(clip, nullptr) << clipInfo.name;
        auto voice = _mixer->Play(clip, 0.5f, clipInfo.loop);
        ASSERT_NE(voice, 0) << clipInfo.name;
        EXPECT_TRUE(_mixer->IsPlaying(voice)) << clipInfo.name;
        voices.push_back({clipInfo.name, clipInfo.loop, clip->length, voice});
        longest = std::max(longest, clip->length);
    }
    // 22 voices at once: more channels than the mixer starts with, each clip decoded once.
    EXPECT_GE(_mixer->ChannelCount(), static_cast<int>(voices.size()));
    EXPECT_EQ(_mixer->DecodeCount(), static_cast<int>(voices.size()));

    auto started = std::chrono::steady_clock::now();
    for (const auto& v : voices) {
        if (v.loop) continue;
        EXPECT_TRUE(WaitFor([&] { return !_mixer->IsPlaying(v.voice); }, 5s)) << v.name << " never ended";
        EXPECT_FALSE(_mixer->IsPaused(v.voice)) << v.name;
        EXPECT_EQ(_mixer->VolumeOf(v.voice), 0.0f) << v.name;
    }
    // Past every loop's own length, every loop still plays.
    auto past = std::chrono::duration<double>(longest + 0.3);
    std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(past));
    for (const auto& v : voices)
        if (v.loop) {
            EXPECT_TRUE(_mixer->IsPlaying(v.voice)) << v.name << " stopped looping";
        }

    // Playing again reuses the decoded clip.
    auto again = _mixer->Play(Clip("du"), 1.0f, false);
    EXPECT_NE(again, 0);
    EXPECT_EQ(_mixer->DecodeCount(), static_cast<int>(voices.size()));
}

TEST_F(SdlAudioBackendTest, PauseResumeStopAndVolume) {
    auto loop = _mixer->Play(Clip("car"), 0.25f, true);
    // Long enough that a busy machine cannot let it end before the pause below.
    auto shot = _mixer->Play(Clip("coin_move"), 1.0f, false);
    ASSERT_NE(loop, 0);
    ASSERT_NE(shot, 0);
    EXPECT_NEAR(_mixer->VolumeOf(loop), 0.25f, 0.01f);

    _mixer->Pause(loop);
    _mixer->Pause(shot);
    EXPECT_FALSE(_mixer->IsPlaying(loop));
    EXPECT_TRUE(_mixer->IsPaused(loop));
    // A paused one-shot holds its place: it has not ended long after its length.
    std::this_thread::sleep_for(900ms);
    EXPECT_TRUE(_mixer->IsPaused(shot));

    _mixer->Resume(shot);
    _mixer->Resume(loop);
    EXPECT_TRUE(_mixer->IsPlaying(loop));
    EXPECT_TRUE(_mixer->IsPlaying(shot));
    EXPECT_TRUE(WaitFor([&] { return !_mixer->IsPlaying(shot); }, 3s));

    _mixer->SetVolume(loop, 3.0f);
    EXPECT_FLOAT_EQ(_mixer->VolumeOf(loop), 1.0f);
    _mixer->SetVolume(loop, -1.0f);
    EXPECT_FLOAT_EQ(_mixer->VolumeOf(loop), 0.0f);
    EXPECT_TRUE(_mixer->IsPlaying(loop)); // silent is not stopped

    _mixer->Pause(loop);
    _mixer->Stop(loop);
    EXPECT_FALSE(_mixer->IsPlaying(loop));
    EXPECT_FALSE(_mixer->IsPaused(loop));
    // The freed channel carried a pause: a new voice on it must play, and the old id stays dead.
    auto next = _mixer->Play(Clip("train"), 1.0f, true);
    EXPECT_TRUE(_mixer->IsPlaying(next));
    EXPECT_FALSE(_mixer->IsPlaying(loop));
    _mixer->Resume(loop);
    _mixer->Stop(loop);
    EXPECT_TRUE(_mixer->IsPlaying(next));
}

TEST_F(SdlAudioBackendTest, FinishedChannelsAreReused) {
    auto click = Clip("button_click");
    auto first = _mixer->Play(click, 1.0f, false);
    ASSERT_TRUE(WaitFor([&] { return !_mixer->IsPlaying(first); }, 3s));
    int channels = _mixer->ChannelCount();
    // Far more one-shots over time than channels, never more than a few at once.
    for (int i = 0; i < 3 * channels; ++i) {
        auto voice = _mixer->Play(click, 1.0f, false);
        ASSERT_NE(voice, 0);
        if (i % 4 == 3) {
            ASSERT_TRUE(WaitFor([&] { return !_mixer->IsPlaying(voice); }, 3s));
        }
    }
    EXPECT_EQ(_mixer->ChannelCount(), channels);
    EXPECT_FALSE(_mixer->IsPlaying(first));
}

TEST_F(SdlAudioBackendTest, ABadFileIsReportedOnceAndPlaysNothing) {
    test::TempDir dir;
    auto clip = std::make_shared<eng::AudioClip>();
    clip->path = "Sound/broken";
    clip->file = dir.Write("Sound/broken.wav", "ID3 this is an mp3, not a wave");
    test::LogCapture log;
    EXPECT_EQ(_mixer->Play(clip, 1.0f, false), 0);
    EXPECT_EQ(_mixer->Play(clip, 1.0f, true), 0);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 1) << log.All();
    EXPECT_TRUE(log.Has(clip->file.string(), eng::LogLevel::Warning)) << log.All();
    EXPECT_EQ(_mixer->Play(nullptr, 1.0f, false), 0);
    // The good clips play on.
    EXPECT_NE(_mixer->Play(Clip("du"), 1.0f, false), 0);
}

TEST_F(SdlAudioBackendTest, OnlyOneMixerAtATime) {
    test::LogCapture log;
    EXPECT_EQ(SdlAudioBackend::TryCreate(), nullptr);
    EXPECT_EQ(log.Count("@SdlAudioBackend", eng::LogLevel::Warning), 1) << log.All();
    EXPECT_NE(_mixer->Play(Clip("du"), 1.0f, false), 0);
}

TEST(SdlAudioBackendFallbackTest, NoAudioDeviceGivesNullAndOneWarning) {
    AudioDriver driver("nonexistent");
    for (int attempt = 0; attempt < 2; ++attempt) {
        test::LogCapture log;
        EXPECT_EQ(SdlAudioBackend::TryCreate(), nullptr);
        EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 1) << log.All();
        EXPECT_TRUE(log.Has("@SdlAudioBackend->TryCreate", eng::LogLevel::Warning)) << log.All();
    }
    // A failed attempt leaves nothing behind: with a device the next one opens.
    AudioDriver dummy("dummy");
    EXPECT_NE(SdlAudioBackend::TryCreate(), nullptr);
}

} // namespace
