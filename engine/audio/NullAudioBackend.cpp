/*
 * Keeps the process's current audio backend in one slot and supplies the silent backend that fills
 * it by default. A silent voice is only a record of start time, length and pause time. Whether it
 * plays is worked out from the clock when asked, so nothing has to tick.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

namespace eng {
namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
} // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }
void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    // Null installs a fresh silent backend, so Current() can dereference the slot. The old backend
    // is destroyed, and references to it with it.
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

double NullAudioBackend::Now() const { return Clock::Main().RealtimeSinceStartup(); }

AudioBackend::Voice NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    ++_playCount;
    Voice v = _next++;
    _voices[v] = State{clip->length, loop, volume, Now()};
    return v;
}

void NullAudioBackend::Stop(Voice voice) { _voices.erase(voice); }

void NullAudioBackend::Pause(Voice voice) {
    auto it = _voices.find(voice);
    if (it != _voices.end() && it->second.pausedAt < 0) it->second.pausedAt = Now();
}

void NullAudioBackend::Resume(Voice voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.pausedAt < 0) return;
    // Moves the start forward by the time spent paused: started at 10, paused at 12 and resumed at
    // 15, it counts from 13.
    it->second.started += Now() - it->second.pausedAt;
    it->second.pausedAt = -1;
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.volume = volume;
}

float NullAudioBackend::VolumeOf(Voice voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0f : it->second.volume;
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.pausedAt >= 0) return false;
    return it->second.loop || Now() - it->second.started < it->second.length;
}

} // namespace eng
