/*
 * Turns the frame's taps and keys into calls on the current race controller. Tap and FinishShown
 * only set flags; Update uses them on the next frame, where the race's state decides between
 * starting, restarting and nothing. Shape keys are handled after that, so a start and a choice can
 * fall in one frame.
 */
#include "game/main/RaceShortcuts.h"

#include "engine/platform/Input.h"
#include "game/app/SoundTool.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/GamePlayMonitor.h"

namespace {

constexpr int kShapeKeys = 9;

} // namespace

bool RaceShortcuts::StartRace() {
    GameControl* control = GameControl::inst();
    // Without a player's racer the race stays waiting.
    if (!control || control->GameState() != GameProcessState::WaitStart || !control->GetPlayer(PlayerControlType::Normal))
        return false;
    SoundTool::inst().PlaySoundEffect("Sound/button_click");
    control->StartGame();
    GamePlayMonitor::GameStart(KorvelModel::inst().GetLevel());
    if (onChanged) onChanged();
    return true;
}

void RaceShortcuts::RestartRace() {
    _finishShown = false;
    if (GameControl* control = GameControl::inst()) control->ResetGame();
    if (onChanged) onChanged();
}

void RaceShortcuts::Update() {
    GameControl* control = GameControl::inst();
    const eng::Input& input = eng::Input::Main();
    const bool go = _tapped || input.GetKeyDown(eng::KeyCode::Space);
    // Cleared before the early return, so a tap made while there is no race cannot start a later
    // one.
    _tapped = false;
    if (!control) return;
    if (go) {
        if (control->GameState() == GameProcessState::WaitStart) StartRace();
        // The result comes a second after the end; a tap before it would cut the finish off.
        else if (control->GameState() == GameProcessState::End && _finishShown) RestartRace();
    }
    for (int k = 1; k <= kShapeKeys; ++k) {
        if (!input.GetKeyDown(static_cast<eng::KeyCode>('0' + k))) continue;
        const auto shapes = control->GetAllPlayerTypeList();
        // Key 4 on a level with three shapes does nothing.
        if (k > static_cast<int>(shapes.size())) continue;
        SoundTool::inst().PlaySoundEffect("Sound/du");
        control->ChangePlayerToOther(PlayerControlType::Normal, shapes[static_cast<size_t>(k - 1)]);
        if (onChanged) onChanged();
    }
}
