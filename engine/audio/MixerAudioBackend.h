#pragma once
// Playback through SDL2_mixer: one mixer channel per voice, more channels allocated when
// every one is busy. Clips are decoded once and kept by file for the backend's lifetime.
// Only one instance may exist at a time: SDL_mixer's channel-finished hook is global.
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device; null (after one warning) when there is none, so the
    // caller keeps the null backend.
    static std::unique_ptr<MixerAudioBackend> TryCreate();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    Voice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;

    // Holds the whole device (the window was minimised) without touching any voice's state.
    void SetDevicePaused(bool paused);

    bool IsPaused(Voice voice) const;
    float VolumeOf(Voice voice) const; // 0 once the voice ended
    int ChannelCount() const { return static_cast<int>(_channelVoice.size()); }
    int DecodeCount() const { return _decodeCount; }

    static constexpr int kMaxChannels = 256;

private:
    MixerAudioBackend() = default;
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct VoiceState {
        int channel;
        bool paused;
    };
    static void OnChannelFinished(int channel);

    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();
    // The voice's state while its channel still plays it; null once it ended.
    const VoiceState* Live(Voice voice) const;
    void Release(Voice voice);

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> _chunks; // null: undecodable
    std::unordered_map<Voice, VoiceState> _voices;
    std::vector<Voice> _channelVoice; // 0: channel free
    Voice _next = 1;
    int _decodeCount = 0;
};

} // namespace eng
