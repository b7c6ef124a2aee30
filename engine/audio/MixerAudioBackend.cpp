#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kFirstChannels = 16;

// SDL_mixer reports finished channels on its audio thread (or inside Mix_HaltChannel);
// the hook only flips these flags, everything else happens on the main thread.
std::array<std::atomic<bool>, MixerAudioBackend::kMaxChannels> sDone;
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

} // namespace

void MixerAudioBackend::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

void MixerAudioBackend::OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) sDone[channel].store(true, std::memory_order_release);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::TryCreate() {
    if (sOpen.exchange(true)) {
        Log::Warning("@MixerAudioBackend->TryCreate the mixer is already open; sound stays on the other backend");
        return nullptr;
    }
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("@MixerAudioBackend->TryCreate no audio device, sound is off: ") + SDL_GetError());
        sOpen = false;
        return nullptr;
    }
    // Every clip is mono and nothing is panned: a mono mix holds each decoded clip at half
    // the size of a stereo one, and SDL spreads it over the speakers.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        Log::Warning(std::string("@MixerAudioBackend->TryCreate can't open the audio device, sound is off: ") +
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sOpen = false;
        return nullptr;
    }
    // The mixer marks a paused channel with SDL's tick count, so a pause in SDL's first
    // millisecond (tick 0) would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    for (auto& done : sDone) done.store(true);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->_channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    Mix_ChannelFinished(&MixerAudioBackend::OnChannelFinished);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    _chunks.clear(); // chunks go before the device closes, and only once nothing plays them
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sOpen = false;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto key = clip.file.string();
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second.get();
    // A bad file is reported once and then stays silent instead of failing every play.
    Mix_Chunk* chunk = nullptr;
    AudioClip header;
    if (!AudioClip::ReadWavHeader(clip.file, header)) {
        Log::Warning("@MixerAudioBackend->Play " + key + " is not a PCM WAVE file; it plays nothing");
    } else if (!(chunk = Mix_LoadWAV(key.c_str()))) {
        Log::Warning("@MixerAudioBackend->Play can't decode " + key + ": " + Mix_GetError() + "; it plays nothing");
    } else {
        ++_decodeCount;
    }
    _chunks.emplace(key, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk));
    return chunk;
}

int MixerAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (_channelVoice[ch] == 0) return static_cast<int>(ch);
        if (sDone[ch].load(std::memory_order_acquire)) {
            _voices.erase(_channelVoice[ch]); // a one-shot that ended without a Stop
            _channelVoice[ch] = 0;
            return static_cast<int>(ch);
        }
    }
    int have = ChannelCount();
    if (have >= kMaxChannels) {
        Log::Warning("@MixerAudioBackend->Play all " + std::to_string(have) + " channels are busy; a sound is dropped");
        return -1;
    }
    int now = Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
    _channelVoice.resize(static_cast<size_t>(std::max(now, have)), 0);
    return now > have ? have : -1;
}

AudioBackend::Voice MixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) return 0;
    int ch = FreeChannel();
    if (ch < 0) return 0;
    sDone[ch].store(false, std::memory_order_release);
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        sDone[ch].store(true, std::memory_order_release);
        return 0;
    }
    Voice voice = _next++;
    _voices[voice] = VoiceState{ch, false};
    _channelVoice[static_cast<size_t>(ch)] = voice;
    return voice;
}

const MixerAudioBackend::VoiceState* MixerAudioBackend::Live(Voice voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end() || sDone[it->second.channel].load(std::memory_order_acquire)) return nullptr;
    return &it->second;
}

void MixerAudioBackend::Release(Voice voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    _channelVoice[static_cast<size_t>(it->second.channel)] = 0;
    _voices.erase(it);
}

void MixerAudioBackend::Stop(Voice voice) {
    if (auto* state = Live(voice)) Mix_HaltChannel(state->channel);
    Release(voice);
}

void MixerAudioBackend::Pause(Voice voice) {
    auto it = _voices.find(voice);
    if (!Live(voice) || it->second.paused) return;
    Mix_Pause(it->second.channel);
    it->second.paused = true;
}

void MixerAudioBackend::Resume(Voice voice) {
    auto it = _voices.find(voice);
    if (!Live(voice) || !it->second.paused) return;
    Mix_Resume(it->second.channel);
    it->second.paused = false;
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto* state = Live(voice))
        Mix_Volume(state->channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
    auto* state = Live(voice);
    return state && !state->paused;
}

// Mix_OpenAudio opens SDL's legacy device, which SDL_PauseAudio holds as a whole.
void MixerAudioBackend::SetDevicePaused(bool paused) { SDL_PauseAudio(paused ? 1 : 0); }

bool MixerAudioBackend::IsPaused(Voice voice) const {
    auto* state = Live(voice);
    return state && state->paused;
}

float MixerAudioBackend::VolumeOf(Voice voice) const {
    auto* state = Live(voice);
    return state ? static_cast<float>(Mix_Volume(state->channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

} // namespace eng
