/*
 * Plays a component's clip and its overlapping one-shots through the current audio backend. The
 * clip has one voice, with 0 meaning none, and each one-shot keeps its voice with its own scale,
 * so later volume changes, pauses and stops reach them all. Ended one-shots are cleared out when
 * the next one starts.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace eng {

void AudioSource::RegisterType() {
    ComponentRegistry::Main()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::_clipPath)
        .Field("loop", &AudioSource::_loop)
        .Field("mute", &AudioSource::_mute)
        .Field("volume", &AudioSource::_volume)
        .Field("playOnAwake", &AudioSource::_playOnAwake);
}

void AudioSource::Awake() {
    // A clip set before Awake wins over the path.
    if (!_clip && !_clipPath.Empty()) _clip = ResourceLoader<AudioClip>::Load(_clipPath.path);
    if (_playOnAwake) Play();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    auto& backend = AudioBackend::Current();
    if (_voice) backend.SetVolume(_voice, EffectiveVolume(1.0f));
    // The stored scale keeps proportions: volume 0.5 and scale 0.4 give 0.2.
    for (auto& shot : _oneShots) backend.SetVolume(shot.voice, EffectiveVolume(shot.scale));
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Setting the same mute value again sends the new volume to every voice.
    SetMute(_mute);
}

void AudioSource::Play() {
    auto& backend = AudioBackend::Current();
    if (_voice) backend.Stop(_voice);
    _voice = 0;
    _paused = false;
    // Without a clip the voice stays 0, and the old sound has still been stopped.
    if (_clip) _voice = backend.Play(_clip, EffectiveVolume(1.0f), _loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    PruneOneShots();
    auto voice = AudioBackend::Current().Play(clip, EffectiveVolume(volumeScale), false);
    if (voice) _oneShots.push_back({voice, volumeScale});
}

void AudioSource::Pause() {
    auto& backend = AudioBackend::Current();
    if (_voice) backend.Pause(_voice);
    for (auto& shot : _oneShots) backend.Pause(shot.voice);
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    auto& backend = AudioBackend::Current();
    if (_voice) backend.Resume(_voice);
    for (auto& shot : _oneShots) backend.Resume(shot.voice);
    _paused = false;
}

void AudioSource::Stop() {
    auto& backend = AudioBackend::Current();
    if (_voice) backend.Stop(_voice);
    for (auto& shot : _oneShots) backend.Stop(shot.voice);
    _voice = 0;
    _oneShots.clear();
    _paused = false;
}

bool AudioSource::IsPlaying() const {
    auto& backend = AudioBackend::Current();
    if (_voice && backend.IsPlaying(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& s) { return backend.IsPlaying(s.voice); });
}

void AudioSource::PruneOneShots() {
    auto& backend = AudioBackend::Current();
    std::erase_if(_oneShots, [&](const OneShot& s) {
        // Paused voices count as not playing, so without the `_paused` check a paused one-shot
        // would be dropped.
        if (backend.IsPlaying(s.voice) || _paused) return false;
        // Stopping an ended voice lets the mixer backend forget it and free its channel.
        backend.Stop(s.voice);
        return true;
    });
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace eng
