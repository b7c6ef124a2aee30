#pragma once
// Silent playback that keeps real state: a voice plays for its clip's length on the
// engine clock (time since start-up, so it runs on while the game is paused), loops forever.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
public:
    Voice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;

    int PlayCount() const { return _playCount; }
    float VolumeOf(Voice voice) const;

private:
    struct State {
        double length;
        bool loop;
        float volume;
        double started;
        double pausedAt = -1; // <0 while not paused
    };
    double Now() const;
    Voice _next = 1;
    int _playCount = 0;
    std::unordered_map<Voice, State> _voices;
};

} // namespace eng
