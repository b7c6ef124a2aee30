/*
 * Plays clips by mixing them in software on the audio device's thread. TryCreate opens a mono
 * 16-bit device whose callback, Fill, has Mix add up the voices in use. Play finds or decodes the
 * clip, takes a slot and returns a voice number, which Live later turns back into that slot. Both
 * threads share the slots, so the voice methods take a DeviceLock before touching them. Mix only
 * flags a finished voice; Stop or FreeSlot reclaims its slot.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kFirstSlots = 16;
constexpr int kDeviceSamples = 1024;
// Claimed with exchange in TryCreate, which makes the test and the claim one step, so two callers
// can't both win.
std::atomic<bool> sOpen{false};

#if defined(__linux__) && !defined(__ANDROID__)
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a dozen lines of its own to stderr when a machine has no sound card (a
// server, CI, a remote desktop); our one warning says it better. SDL loads ALSA at run
// time, so its error hook is reached the same way, and the library stays loaded after.
void SilenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
}
#else
void SilenceAlsa() {}
#endif

// Holds the device's thread off the slots for one scope.
class DeviceLock {
public:
    explicit DeviceLock(uint32_t device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t _device;
};

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::TryCreate() {
    if (sOpen.exchange(true)) {
        Log::Warning("@SdlAudioBackend->TryCreate the sound device is already open; sound stays on the other backend");
        return nullptr;
    }
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("@SdlAudioBackend->TryCreate no audio device, sound is off: ") + SDL_GetError());
        sOpen = false;
        return nullptr;
    }
    // Made before the device opens because the callback needs its address. Returning the
    // unique_ptr moves the pointer, not the object, so that address stays valid.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0));
    // Every clip is mono and nothing is panned: SDL spreads the one channel over the
    // speakers, and converts to whatever the device wants.
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kDeviceSamples;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->_device == 0) {
        Log::Warning(std::string("@SdlAudioBackend->TryCreate can't open the audio device, sound is off: ") +
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sOpen = false;
        return nullptr;
    }
    backend->_slots.resize(kFirstSlots);
    backend->_mix.resize(have.samples > 0 ? have.samples : kDeviceSamples);
    // SDL opens a device paused, so the callback can't run before this line, when the slots and
    // the mix buffer have their sizes.
    SDL_PauseAudioDevice(backend->_device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for the device's thread, so nothing mixes the clips as they go.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sOpen = false;
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

// On the device's thread, which holds the device lock while it runs.
void SdlAudioBackend::Mix(int16_t* out, int count) {
    if (static_cast<int>(_mix.size()) < count) {
        std::memset(out, 0, static_cast<size_t>(count) * 2); // the device asked for more than it said
        return;
    }
    std::fill(_mix.begin(), _mix.begin() + count, 0);
    for (Slot& slot : _slots) {
        if (!slot.samples || slot.ended || slot.paused) continue;
        const Samples& s = *slot.samples;
        // Volume becomes a factor out of 256: 0.5 gives 128, a sample of 1000 adds 128000, and the
        // final shift by 8 brings it back to 500.
        const int32_t gain = static_cast<int32_t>(std::lround(slot.volume * 256.0f));
        for (int i = 0; i < count; ++i) {
            // Tested before each sample, so a loop wraps inside the buffer without a gap. An empty
            // clip ends even when looping, since there is no s[0] to read.
            if (slot.position >= s.size()) {
                if (!slot.loop || s.empty()) {
                    // Only a flag: the samples and the map entry are left to the calling side, so
                    // this thread frees no memory and stays off the map.
                    slot.ended = true;
                    break;
                }
                slot.position = 0;
            }
            _mix[i] += s[slot.position++] * gain;
        }
    }
    // Clamped after the sum, so loud voices saturate instead of wrapping: two at 32767 and full
    // volume give 65534, written as 32767.
    for (int i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::clamp(_mix[i] >> 8, -32768, 32767));
}

// Failures are cached as null, so the lookup tests for the entry, not its value. The key is the
// path alone: a file changed on disk isn't read again while this backend lives.
std::shared_ptr<const SdlAudioBackend::Samples> SdlAudioBackend::SamplesFor(const AudioClip& clip) {
    auto key = clip.file.string();
    auto it = _clips.find(key);
    if (it != _clips.end()) return it->second;
    // A bad file is reported once and then stays silent instead of failing every play.
    std::string why;
    auto samples = Decode(clip, why);
    if (samples) ++_decodeCount;
    else Log::Warning("@SdlAudioBackend->Play " + key + " " + why + "; it plays nothing");
    _clips.emplace(key, samples);
    return samples;
}

std::shared_ptr<const SdlAudioBackend::Samples> SdlAudioBackend::Decode(const AudioClip& clip, std::string& why) {
    AudioClip header;
    if (!AudioClip::ReadWavHeader(clip.file, header)) {
        why = "is not a PCM WAVE file";
        return nullptr;
    }
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(clip.file.string().c_str(), &wav, &data, &length)) {
        why = std::string("can't be decoded: ") + SDL_GetError();
        return nullptr;
    }
    const std::unique_ptr<Uint8, void (*)(Uint8*)> loaded(data, &SDL_FreeWAV);
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, kSampleRate) < 0) {
        why = std::string("can't be converted: ") + SDL_GetError();
        return nullptr;
    }
    // SDL converts in place and may need up to len_mult times the source length while it works.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        why = std::string("can't be converted: ") + SDL_GetError();
        return nullptr;
    }
    // For example, 4000 bytes of 16-bit stereo at 44100 Hz convert to 2000 bytes, which is 1000
    // samples.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    auto samples = std::make_shared<Samples>(bytes / 2);
    std::memcpy(samples->data(), buffer.data(), samples->size() * 2);
    return samples;
}

// Under the device lock.
int SdlAudioBackend::FreeSlot() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (!slot.samples) return static_cast<int>(i);
        if (slot.ended) {
            _voiceSlot.erase(slot.voice); // a one-shot that ended without a Stop
            slot = Slot{};
            return static_cast<int>(i);
        }
    }
    const int have = ChannelCount();
    if (have >= kMaxChannels) {
        Log::Warning("@SdlAudioBackend->Play all " + std::to_string(have) + " voices are busy; a sound is dropped");
        return -1;
    }
    // Sizes run 16, 32, 64, 128, 256. The old size is the index of the first new slot.
    _slots.resize(static_cast<size_t>(std::min(have * 2, kMaxChannels)));
    return have;
}

// Returns 0 when there is no clip, it can't be decoded or every slot is busy; real voices are
// numbered from 1.
AudioBackend::Voice SdlAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    // Done before taking the lock, so reading and converting a file doesn't hold up the device's
    // thread.
    auto samples = SamplesFor(*clip);
    if (!samples) return 0;
    DeviceLock lock(_device);
    const int index = FreeSlot();
    if (index < 0) return 0;
    const Voice voice = _next++;
    _slots[static_cast<size_t>(index)] = Slot{std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop, false, false, voice};
    _voiceSlot[voice] = index;
    return voice;
}

// The caller must hold the device lock for as long as it uses the pointer. Comparing the voice
// keeps an old number from reaching a sound that took over its slot.
SdlAudioBackend::Slot* SdlAudioBackend::Live(Voice voice) {
    auto it = _voiceSlot.find(voice);
    if (it == _voiceSlot.end()) return nullptr;
    Slot& slot = _slots[static_cast<size_t>(it->second)];
    return slot.voice == voice && !slot.ended ? &slot : nullptr;
}

const SdlAudioBackend::Slot* SdlAudioBackend::Live(Voice voice) const {
    return const_cast<SdlAudioBackend*>(this)->Live(voice);
}

void SdlAudioBackend::Stop(Voice voice) {
    DeviceLock lock(_device);
    // Uses the map and not Live, so a voice that has already ended gives its slot back too.
    auto it = _voiceSlot.find(voice);
    if (it == _voiceSlot.end()) return;
    _slots[static_cast<size_t>(it->second)] = Slot{};
    _voiceSlot.erase(it);
}

void SdlAudioBackend::Pause(Voice voice) {
    DeviceLock lock(_device);
    if (Slot* slot = Live(voice)) slot->paused = true;
}

void SdlAudioBackend::Resume(Voice voice) {
    DeviceLock lock(_device);
    if (Slot* slot = Live(voice)) slot->paused = false;
}

void SdlAudioBackend::SetVolume(Voice voice, float volume) {
    DeviceLock lock(_device);
    if (Slot* slot = Live(voice)) slot->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SdlAudioBackend::IsPlaying(Voice voice) const {
    DeviceLock lock(_device);
    const Slot* slot = Live(voice);
    return slot && !slot->paused;
}

void SdlAudioBackend::SetDevicePaused(bool paused) { SDL_PauseAudioDevice(_device, paused ? 1 : 0); }

bool SdlAudioBackend::IsPaused(Voice voice) const {
    DeviceLock lock(_device);
    const Slot* slot = Live(voice);
    return slot && slot->paused;
}

float SdlAudioBackend::VolumeOf(Voice voice) const {
    DeviceLock lock(_device);
    const Slot* slot = Live(voice);
    return slot ? slot->volume : 0.0f;
}

} // namespace eng
