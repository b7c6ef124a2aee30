/*
 * Plays music and effects through two audio sources on one scene object, and keeps the mute
 * switches in the preferences. Whatever needs a player goes through MusicPlayer or SfxPlayer,
 * which rebuild the object when it has gone. The setters change the flag, store it, then apply it
 * to the player and notify listeners; the vibration switch is just stored. The music path is
 * remembered separately from the player, so unmuting can start it again.
 */
#include "game/app/SoundTool.h"

#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/ModelEvents.h"
#include "game/app/AssetManager.h"

using eng::PlayerPrefs;

std::unique_ptr<SoundTool> SoundTool::_inst;

SoundTool& SoundTool::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&SoundTool::ResetInstance);
        _inst.reset(new SoundTool());
        _inst->Init();
    }
    return *_inst;
}

void SoundTool::ResetInstance() { _inst.reset(); }

SoundTool::~SoundTool() {
    // The handle may already be empty if the scene took the object first.
    if (auto* go = _soundGo.Get()) eng::Destroy(go);
}

void SoundTool::Init() {
    EnsurePlayers();
    // Applied, not stored: a switch the player never touched stays unwritten.
    sfxMute = PlayerPrefs::GetInt(PREFS_KEY_SFX_MUTE, 0) == 1;
    ApplySfxMute();
    musicMute = PlayerPrefs::GetInt(PREFS_KEY_MUSIC_MUTE, 0) == 1;
    ApplyMusicMute();
    vibrateMute = PlayerPrefs::GetInt(PREFS_KEY_VIBRATE_MUTE, 0) == 1;
}

void SoundTool::EnsurePlayers() {
    // Losing one of the three is enough to rebuild them together, so both players always sit on
    // the same object.
    if (_soundGo && _asMusic && _asSfx) return;
    // A scene change or a reset may have taken the old object; make a whole new one.
    if (auto* old = _soundGo.Get()) eng::Destroy(old);
    auto* go = eng::GameObject::Create("Sound");
    eng::DontDestroyOnLoad(go);
    _soundGo = go;
    _asMusic = go->AddComponent<eng::AudioSource>();
    _asSfx = go->AddComponent<eng::AudioSource>();
    // A rebuilt source has to be given the current switches again, since the Apply methods run
    // just at start-up and on a change.
    _asMusic->SetMute(musicMute);
    _asSfx->SetMute(sfxMute);
}

eng::AudioSource* SoundTool::MusicPlayer() {
    EnsurePlayers();
    return _asMusic.Get();
}

eng::AudioSource* SoundTool::SfxPlayer() {
    EnsurePlayers();
    return _asSfx.Get();
}

void SoundTool::PlaySoundEffect(const std::string& path, bool loop) {
    if (sfxMute) return;
    auto clip = AssetManager::Load<eng::AudioClip>(path);
    if (!clip) return;
    auto* player = SfxPlayer();
    if (loop) {
        // A loop occupies the player's own clip, so it runs until StopSoundEffect or another loop
        // takes its place.
        player->SetClip(clip);
        player->SetLoop(true);
        player->Play();
    } else {
        player->PlayOneShot(clip, 1.0f);
    }
}

void SoundTool::StopSoundEffect() { SfxPlayer()->Stop(); }

void SoundTool::PlayBGM(const std::string& path) {
    // Recorded before the mute check, so music requested while muted is known to ApplyMusicMute
    // when the switch goes off.
    _bgmPath = path;
    auto* player = MusicPlayer();
    if (musicMute) {
        player->Stop();
        return;
    }
    // Asking for the running track again does not restart it; a stopped one falls through and
    // starts from the beginning.
    if (player->Clip() && player->Clip()->path == path && player->IsPlaying()) return;
    auto clip = AssetManager::Load<eng::AudioClip>(path);
    if (!clip) return;
    player->SetClip(clip);
    player->SetLoop(true);
    player->SetVolume(BGM_VOLUME);
    player->Play();
}

void SoundTool::StopBGM() {
    // Without this, unmuting later would bring the stopped music back.
    _bgmPath.clear();
    MusicPlayer()->Stop();
}

void SoundTool::ApplySfxMute() {
    SfxPlayer()->SetMute(sfxMute);
    // Effects and music send the same event without a payload, so a listener has to read the flags
    // to see what changed.
    SendEvent(SoundEvent::MUTE_UPDATE);
}

void SoundTool::ApplyMusicMute() {
    auto* player = MusicPlayer();
    player->SetMute(musicMute);
    // Muted music stops rather than running on silent, and comes back from the start.
    if (musicMute) player->Stop();
    else if (!_bgmPath.empty()) PlayBGM(_bgmPath);
    SendEvent(SoundEvent::MUTE_UPDATE);
}

void SoundTool::SetSfxMute(bool mute) {
    sfxMute = mute;
    PlayerPrefs::SetInt(PREFS_KEY_SFX_MUTE, mute ? 1 : 0);
    ApplySfxMute();
}

void SoundTool::SetMusicMute(bool mute) {
    // Set before ApplyMusicMute, because PlayBGM reads this flag and would stop the player if it
    // were still true.
    musicMute = mute;
    PlayerPrefs::SetInt(PREFS_KEY_MUSIC_MUTE, mute ? 1 : 0);
    ApplyMusicMute();
}

void SoundTool::SwitchMute() {
    SwitchSfxMute();
    SwitchMusixMute();
}

void SoundTool::SetVibrateMute(bool mute) {
    vibrateMute = mute;
    PlayerPrefs::SetInt(PREFS_KEY_VIBRATE_MUTE, mute ? 1 : 0);
}
