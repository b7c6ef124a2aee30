// A replay on the race screen: the recorded race with its shapes on the shape buttons.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "game/race/GameControl.h"
#include "game/race/ReplayPlayer.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"

// The checks before StopReplay leave the screen as it was; a later refusal comes after the earlier
// race has gone. Begin runs before StartNextGame so that the level is built for the replay, and
// the player stays local until then, so a failed Begin leaves _replay null.
bool GameMainWindow::WatchReplay(const Replay& replay) {
    eng::FrameLoop* loop = eng::FrameLoop::Current();
    if (!_frmMain || !loop || !GameControl::inst()) {
        GameTool::ShowGameTip(GameText::REPLAY_NONE());
        return false;
    }
    // Whatever was under way goes, as with the back button.
    StopReplay();
    if (GameControl::inst()->GameState() == GameProcessState::Start) PlayerInEnd();
    auto player = std::make_unique<ReplayPlayer>(replay);
    if (!player->Begin()) {
        GameTool::ShowGameTip(GameText::REPLAY_NONE());
        return false;
    }
    // The replay's level, built as it was then.
    StartNextGame(false);
    _replay = std::move(player);
    GameControl* control = GameControl::inst();
    // With no road items there is nothing to race on, so the replay is dropped first and the
    // second StartNextGame sets up the player's own race.
    if (!control || control->RoadItems().empty()) {
        StopReplay();
        StartNextGame(false);
        GameTool::ShowGameTip(GameText::REPLAY_NONE());
        return false;
    }
    // Each recorded shape goes through its button, so the button is marked as a tap marks it.
    _replay->tap = [this](PlayerType shape) {
        // The first button with the shape takes it and ends the lambda; a shape without a button
        // goes straight to GameControl, so the change still happens.
        for (UIChangeShapeBtn* button : ChangeButtons())
            if (button->ChangePlayerType() == shape) return button->OnClickChangeShapeBtn();
        if (GameControl* gc = GameControl::inst()) gc->ChangePlayerToOther(PlayerControlType::Normal, shape);
    };
    _replay->Attach(*loop);
    if (_frmMain->lblLevel)
        _frmMain->lblLevel->SetText(GameText::Format(GameText::REPLAY_WATCHING(), replay.record.level));
    _replayStartPending = true;
    UpdateReplayStart();
    eng::Log::Info(fmt::format("@GameMainWindow->WatchReplay level {}, seed {}, {} changes", replay.record.level,
                               replay.record.seed, replay.record.changes.size()));
    return true;
}

// Called from WatchReplay and again on each OnUpdate, so the flag is cleared to start the race
// once per replay. The button list then ignores touches, while recorded shapes still get through
// because the tap callback calls the click handler directly.
void GameMainWindow::UpdateReplayStart() {
    if (!_replay || !_replayStartPending || !_replay->ReadyToStart()) return;
    _replayStartPending = false;
    OnGameStart();
    if (_frmMain->lstChangeBtn) _frmMain->lstChangeBtn->SetTouchable(false);
}

void GameMainWindow::OnReplayFinished() {
    GameControl* control = GameControl::inst();
    const int rank = control ? control->Record().rank : 0;
    if (control && _replay) {
        // An empty result means that the race matched its record. This and the rank are read
        // before StartNextGame sets up another race.
        const std::string diff = ReplayPlayer::Compare(_replay->Played().record, control->Record());
        if (!diff.empty()) eng::Log::Warning("@GameMainWindow->OnReplayFinished the replay went otherwise: " + diff);
        else eng::Log::Info(fmt::format("@GameMainWindow->OnReplayFinished rank {} as recorded", rank));
    }
    StartNextGame(false);
    GameTool::ShowGameTip(GameText::Format(GameText::REPLAY_OVER(), rank));
}

// The player is detached and ended before it is freed. The level display is refreshed last, since
// WatchReplay wrote the replay's level into its label.
void GameMainWindow::StopReplay() {
    if (!_replay) return;
    _replay->Detach();
    _replay->End();
    _replay.reset();
    _replayStartPending = false;
    ShowGameLevel();
}
