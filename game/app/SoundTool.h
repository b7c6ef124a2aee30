#pragma once
// The sound-effect and music players and the stored mute and vibration switches. The two
// players live on a persistent scene object "Sound" that survives scene loads.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Handle.h"
#include "game/app/ModelBase.h"

namespace eng {
class GameObject;
}

class SoundTool : public ModelBase {
public:
    static constexpr const char* PREFS_KEY_SFX_MUTE = "sfx_mute";
    static constexpr const char* PREFS_KEY_MUSIC_MUTE = "music_mute";
    static constexpr const char* PREFS_KEY_VIBRATE_MUTE = "vibrate";
    static constexpr const char* BGM_PATH = "Sound/music_race";
    // The music sits under the effects and the racers.
    static constexpr float BGM_VOLUME = 0.55f;

    static SoundTool& inst();
    static void ResetInstance();
    ~SoundTool() override;

    bool musicMute = false;
    bool sfxMute = false;
    bool vibrateMute = false;

    // Loads the clip at `path`; a loop replaces the effect player's clip, a one-shot plays over it.
    void PlaySoundEffect(const std::string& path, bool loop = false);
    void StopSoundEffect();
    // The music loop at `path` on the music player; the same clip already playing goes on.
    // While "music_mute" is on nothing plays, and switching it off starts the music asked for.
    void PlayBGM(const std::string& path);
    void StopBGM();
    // The clip the music player was asked for; empty after StopBGM.
    const std::string& BgmPath() const { return _bgmPath; }

    void SetSfxMute(bool mute);
    void SetMusicMute(bool mute);
    void SwitchSfxMute() { SetSfxMute(!sfxMute); }
    void SwitchMusixMute() { SetMusicMute(!musicMute); }
    void SwitchMute();
    void SetVibrateMute(bool mute);
    void SwitchVibrateMute() { SetVibrateMute(!vibrateMute); }
    bool IsMute() const { return musicMute && sfxMute; }

    eng::AudioSource* MusicPlayer();
    eng::AudioSource* SfxPlayer();

private:
    SoundTool() = default;
    void Init();
    void EnsurePlayers();
    void ApplySfxMute();
    void ApplyMusicMute();

    static std::unique_ptr<SoundTool> _inst;
    eng::Handle<eng::GameObject> _soundGo;
    eng::Handle<eng::AudioSource> _asMusic;
    eng::Handle<eng::AudioSource> _asSfx;
    std::string _bgmPath;
};
