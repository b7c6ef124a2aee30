#pragma once
// A sound player on a scene object: one clip it plays (looped or not) and one-shots that
// overlap on top of it. Mute silences without stopping, as players expect of a mute switch.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ResourcePath.h"

namespace eng {

class AudioSource : public Component {
public:
    static void RegisterType();

    std::shared_ptr<AudioClip> Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Plays the clip from the start, replacing what the clip voice played.
    void Play();
    // Plays `clip` once over whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or a one-shot is audible-in-principle (muted sounds still play).
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void PruneOneShots();

    std::shared_ptr<AudioClip> _clip;
    ResourcePath<AudioClip> _clipPath;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    float _volume = 1.0f;
    bool _paused = false;
    AudioBackend::Voice _voice = 0;
    struct OneShot {
        AudioBackend::Voice voice;
        float scale;
    };
    std::vector<OneShot> _oneShots;
};

} // namespace eng
