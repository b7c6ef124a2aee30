// A game pad on the race screen: its buttons go through the same handlers as the number keys.
#include "engine/platform/Input.h"
#include "game/app/SettingModel.h"
#include "game/app/SoundTool.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "uikit/Controller.h"
#include "uikit/GList.h"

namespace {
constexpr eng::PadButton kShapeButtons[UIChangeShapeBtn::PAD_HINT_CNT] = {
    eng::PadButton::A, eng::PadButton::B, eng::PadButton::X,
    eng::PadButton::Y, eng::PadButton::LeftShoulder, eng::PadButton::RightShoulder};
} // namespace

void GameMainWindow::InitPadControl() {
    for (int k = 0; k < UIChangeShapeBtn::PAD_HINT_CNT; ++k)
        BindKeyIf(eng::PadKey(kShapeButtons[k]), [this, k] { return OnPadShape(k); });
}

bool GameMainWindow::OnPadShape(int index) {
    const bool racing = _frmMain && _frmMain->lstChangeBtn && _frmMain->lstChangeBtn->Visible();
    if (racing) {
        OnKeyShape(index);
        return true;
    }
    // Between races B is no back button: the race screen would leave the game.
    return kShapeButtons[index] == eng::PadButton::B;
}

void GameMainWindow::OnUpdate() {
    OcclusionFullWinExtend::OnUpdate();
    UpdateReplayStart();
    const bool pad = eng::Input::Main().LastDevice() == eng::InputDevice::Pad;
    if (pad == _padHints) return;
    _padHints = pad;
    for (UIChangeShapeBtn* button : ChangeButtons()) button->ShowKeyHint(pad);
}

void GameMainWindow::Rumble(float strength, float seconds) {
    if (!SettingModel::inst().VibrationOpen() || SoundTool::inst().vibrateMute) return;
    eng::Input::Main().Rumble(strength, seconds);
}
