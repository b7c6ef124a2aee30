#pragma once
// Playback on SDL's own audio device with a small mixer of ours: every clip of the game is
// a mono WAVE file, so nothing here needs a codec library. Clips are converted once to the
// device's format and kept by file for the backend's lifetime; voices sit in slots that the
// device's thread mixes, more slots made when every one is busy. One instance at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device; null (after one warning) when there is none, so the
    // caller keeps the null backend.
    static std::unique_ptr<SdlAudioBackend> TryCreate();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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
    int ChannelCount() const { return static_cast<int>(_slots.size()); }
    int DecodeCount() const { return _decodeCount; }

    static constexpr int kMaxChannels = 256;
    static constexpr int kSampleRate = 44100;

private:
    using Samples = std::vector<int16_t>;
    // Written by the main thread and read by the device's thread, always under the device lock.
    struct Slot {
        std::shared_ptr<const Samples> samples; // null: free
        size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ended = true;
        Voice voice = 0;
    };

    explicit SdlAudioBackend(uint32_t device) : _device(device) {}
    static void Fill(void* self, uint8_t* stream, int bytes);
    void Mix(int16_t* out, int count);

    std::shared_ptr<const Samples> SamplesFor(const AudioClip& clip);
    // The clip as mono samples at the device's rate; null, with the reason, when it is not one.
    static std::shared_ptr<const Samples> Decode(const AudioClip& clip, std::string& why);
    int FreeSlot();
    // The voice's slot while it still plays (or is paused); null once it ended.
    Slot* Live(Voice voice);
    const Slot* Live(Voice voice) const;

    uint32_t _device;
    std::unordered_map<std::string, std::shared_ptr<const Samples>> _clips; // null: undecodable
    std::vector<Slot> _slots;
    std::vector<int32_t> _mix;
    std::unordered_map<Voice, int> _voiceSlot;
    Voice _next = 1;
    int _decodeCount = 0;
};

} // namespace eng
