#include "game/ui/scene/GameLobbyPanel.h"

#include "engine/core/Log.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/UITool.h"
#include "game/ui/windows/UIGameLobbyFrame.h"

GameLobbyPanel::GameLobbyPanel() = default;
GameLobbyPanel::~GameLobbyPanel() = default;

void GameLobbyPanel::Start() {
    TryBuild();
}

// The package may come after the scene (a race screen opened over a race scene already
// there): the frame follows on the frame it arrives.
void GameLobbyPanel::Update() {
    if (!_frame) TryBuild();
}

void GameLobbyPanel::TryBuild() {
    if (_frame || !UITool::IsLoaded(UIPackageName::LOBBY)) return;
    _frame = UIGameLobbyFrame::CreateInstance();
    if (!_frame) {
        eng::Log::Error(
            "@GameLobbyPanel the \"Lobby\" package has no \"GameLobbyFrame\"; the ads do not start");
        // Not tried every frame again.
        SetEnabled(false);
        return;
    }
    _frame->SetVisible(false);
    _frame->SetTouchable(false);
}

void GameLobbyPanel::OnDestroy() {
    _frame.reset();
}
