/*
 * Keeps one instance alive across scenes to configure the UI toolkit. Awake claims that role and
 * sets the global options, then Start loads the click sound. Until OnDestroy, a listener keeps the
 * toolkit's sound switch in step with SoundTool.
 */
#include "game/ui/framework/FGUIInit.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/ModelEvents.h"
#include "game/app/SoundTool.h"
#include "game/app/AssetManager.h"
#include "game/ui/localisation/MyUBBParser.h"
#include "game/ui/windows/UIModalWaitingFrame.h"
#include "uikit/UIConfig.h"

FGUIInit* FGUIInit::_inst = nullptr;

void FGUIInit::Awake() {
    // A second copy returns before subscribing, so its _subscribed stays false and its OnDestroy
    // leaves the listener alone.
    if (_inst && _inst != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    _inst = this;
    eng::DontDestroyOnLoad(GetGameObject());
    SoundTool::inst().AddListener(SoundEvent::MUTE_UPDATE, Listener::Bind(this, &FGUIInit::OnMuteUpdate));
    _subscribed = true;
    // Button sounds go through the game's sound service, so its switches apply.
    uikit::UIConfig::SetSoundPlayer(
        [](const std::string& sound, float) { SoundTool::inst().PlaySoundEffect(sound); });
    uikit::UIConfig::SetMarkupParser(std::make_shared<MyUBBParser>());
    uikit::UIConfig::SetBringWindowToFrontOnClick(false);
    uikit::UIConfig::SetModalWaitingUrl(UIModalWaitingFrame::URL);
    // The listener hears only later changes, so the present mute state is applied once here.
    uikit::UIConfig::SetSoundEnabled(!SoundTool::inst().IsMute());
}

void FGUIInit::Start() {
    if (_inst != this) return;
    AssetManager::LoadResource<eng::AudioClip>(
        BUTTON_SOUND,
        [](std::shared_ptr<eng::AudioClip> clip) {
            // The button sound is set only after its clip has loaded.
            if (clip) uikit::UIConfig::SetButtonSound(BUTTON_SOUND);
        },
        true);
}

void FGUIInit::OnMuteUpdate(const std::any&) { uikit::UIConfig::SetSoundEnabled(!SoundTool::inst().IsMute()); }

void FGUIInit::OnDestroy() {
    if (_subscribed)
        SoundTool::inst().RemoveListener(SoundEvent::MUTE_UPDATE, Listener::Bind(this, &FGUIInit::OnMuteUpdate));
    _subscribed = false;
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (_inst == this) _inst = nullptr;
}
