/*
 * Stops scaled time while the settings are open and ties the buttons and keys to the sound, rating
 * and language code. The constructor stops the clock and Dispose starts it again; in between,
 * OnInit fills the view and then wires the controls. OnSoundClick changes only SoundTool, and the
 * button is redrawn when MUTE_UPDATE arrives, so it also follows changes made elsewhere. _frozen
 * and _subscribed record what is still to be undone, which lets Dispose run more than once.
 */
#include "game/ui/windows/SettingWindow.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/app/Message.h"
#include "game/app/ModelEvents.h"
#include "game/app/MsgType.h"
#include "game/app/SettingModel.h"
#include "game/app/SoundTool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UILanguageBtn.h"
#include "game/ui/framework/lobby/UIMusicBtn.h"
#include "game/ui/framework/lobby/UISettingFrame.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/localisation/LangueDef.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/framework/Game.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GTextField.h"

namespace {

constexpr const char* kWhere = "@SettingWindow";

// Ignores a null controller, so a panel that lacks one of its controllers still opens.
void SelectPage(uikit::Controller* controller, int page) {
    if (controller) controller->SetSelectedIndex(page);
}

} // namespace

SettingWindow::SettingWindow(const std::vector<std::any>&) : WindowExtend(typeid(SettingWindow)) {
    fitType = FitScreen::FullScreen;
    // The race and every scaled timer stand still while the settings are open.
    eng::Clock::Main().SetTimeScale(0);
    // Notes that this window stopped the clock, so that Dispose starts it just once.
    _frozen = true;
}

SettingWindow::~SettingWindow() {
    // Covers a window destroyed without Dispose, which would otherwise leave the clock stopped.
    // Virtual calls in a destructor do not reach derived classes, and the qualified name makes
    // that plain.
    SettingWindow::Dispose();
}

void SettingWindow::Dispose() {
    ReleaseControl();
    _uiPanel = nullptr;
    // Goes back to 1, not to the scale from before the window opened. The flag is cleared after
    // it, so a second Dispose cannot start a clock that someone else has stopped in the meantime.
    if (_frozen) eng::Clock::Main().SetTimeScale(1);
    _frozen = false;
    // The destructor comes here again after a normal Dispose; the base class must not be disposed
    // of twice.
    if (!Disposed()) WindowExtend::Dispose();
}

void SettingWindow::OnInit() {
    WindowExtend::OnInit();
    _uiPanel = dynamic_cast<UISettingFrame*>(ContentPane());
    if (!_uiPanel) {
        eng::Log::Error(std::string(kWhere) + "->OnInit the content is not a \"SettingFrame\"; Escape closes it");
        // InitControl, which binds Escape otherwise, is not reached on this path.
        BindKey(static_cast<int>(eng::KeyCode::Escape), [this] { Close(); });
        return;
    }
    InitView();
    InitControl();
}

// Relies on OnInit having checked _uiPanel. RefreshSound checks it again because it is also called
// from an event.
void SettingWindow::InitView() {
    SelectPage(_uiPanel->ctrlPfSize, 0);
    SelectPage(_uiPanel->ctrlPfPos, 0);
    if (_uiPanel->btnLanguage && _uiPanel->btnLanguage->lblLanguage)
        _uiPanel->btnLanguage->lblLanguage->SetText(LangueDef::GetLangueName(LangueModel::inst().langueCode()));
    RefreshSound();
}

void SettingWindow::InitControl() {
    if (_uiPanel->btnMusic) _uiPanel->btnMusic->onClick.Add([this](uikit::EventContext&) { OnSoundClick(); });
    if (_uiPanel->btnRate) _uiPanel->btnRate->onClick.Add([this](uikit::EventContext&) { OnRateClick(); });
    if (_uiPanel->btnLanguage)
        _uiPanel->btnLanguage->onClick.Add([this](uikit::EventContext&) { OnLangueClick(); });
    // ReleaseControl builds the same four bindings anew to take them out, so a listener added here
    // needs its match there, or it would outlive the window.
    SoundTool::inst().AddListener(SoundEvent::MUTE_UPDATE, Listener::Bind(this, &SettingWindow::OnMuteUpdate));
    SettingModel::inst().AddListener(SettingEvent::VIBRATION_OPEN_STATE_CHANGE,
                                     Listener::Bind(this, &SettingWindow::OnVibrationChange));
    Message::AddListener(MsgType::IS_SCORED, Listener::Bind(this, &SettingWindow::OnScored));
    Message::AddListener(MsgType::NOTIFICATION_SWITCH, Listener::Bind(this, &SettingWindow::OnNotificationSwitch));
    _subscribed = true;
    BindKey(static_cast<int>(eng::KeyCode::Escape), [this] { Close(); });
    // Space and Enter do the same as a tap on the music button.
    BindKey(static_cast<int>(eng::KeyCode::Space), [this] { OnSoundClick(); });
    BindKey(static_cast<int>(eng::KeyCode::Return), [this] { OnSoundClick(); });
}

void SettingWindow::ReleaseControl() {
    if (!_subscribed) return;
    _subscribed = false;
    SoundTool::inst().RemoveListener(SoundEvent::MUTE_UPDATE, Listener::Bind(this, &SettingWindow::OnMuteUpdate));
    SettingModel::inst().RemoveListener(SettingEvent::VIBRATION_OPEN_STATE_CHANGE,
                                        Listener::Bind(this, &SettingWindow::OnVibrationChange));
    Message::RemoveListener(MsgType::IS_SCORED, Listener::Bind(this, &SettingWindow::OnScored));
    Message::RemoveListener(MsgType::NOTIFICATION_SWITCH,
                            Listener::Bind(this, &SettingWindow::OnNotificationSwitch));
}

void SettingWindow::OnSoundClick() {
    SoundTool& sound = SoundTool::inst();
    // Each switch flips on its own: music on and effects off become music off and effects on.
    sound.SwitchSfxMute();
    sound.SwitchMusixMute();
    // Reads the state after the flip, so the click sound is asked for when the music has just come
    // on, not when it has gone off.
    if (!sound.musicMute) sound.PlaySoundEffect("Sound/button_click");
}

void SettingWindow::RefreshSound() {
    if (!_uiPanel || !_uiPanel->btnMusic) return;
    const SoundTool& sound = SoundTool::inst();
    // Shows ON when either the music or the effects can be heard, and OFF only when both are
    // muted. With just one of them on, a click swaps the two and the button still reads ON.
    const bool on = !sound.musicMute || !sound.sfxMute;
    SelectPage(_uiPanel->btnMusic->ctrlState, on ? 1 : 0);
    if (_uiPanel->btnMusic->lblState) _uiPanel->btnMusic->lblState->SetText(GameText::_(on ? "ON" : "OFF"));
}

void SettingWindow::OnRateClick() {
    Game::ShowScoreWindow(false);
}

void SettingWindow::OnLangueClick() {
    // Does not close this window itself, so the clock stays stopped while a language is being
    // chosen; the restart closes SETTING by its id.
    WindowManager::Open(WindowId::LANGUE);
}

// The payload is not needed: RefreshSound reads both mute flags from SoundTool.
void SettingWindow::OnMuteUpdate(const std::any&) {
    RefreshSound();
}

void SettingWindow::OnVibrationChange(const std::any&) {}

void SettingWindow::OnScored(const std::any&) {}

void SettingWindow::OnNotificationSwitch(const std::any&) {}
