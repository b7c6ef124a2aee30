#pragma once
// What plays sound. The desktop game mixes on SDL's audio device; headless runs and machines
// without a sound device use the null backend, which keeps the same state on the clock.
#include <memory>

namespace eng {

struct AudioClip;

class AudioBackend {
public:
    using Voice = int; // 0 is no voice
    virtual ~AudioBackend() = default;
    virtual Voice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0; // paused voices are not playing

    // The backend every audio source uses; the null one until the platform sets another.
    static AudioBackend& Current();
    static void SetCurrent(std::unique_ptr<AudioBackend> backend);
};

} // namespace eng
