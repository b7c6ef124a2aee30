/*
 * Creates the Lobby frame component and binds its one graph child, then attaches a theme proxy.
 */
#include "game/ui/framework/lobby/UIGameLobbyFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GGraph.h"

UIGameLobbyFrame::UIGameLobbyFrame() = default;

// An inline default in the header would fail to compile wherever the proxy type is still
// incomplete.
UIGameLobbyFrame::~UIGameLobbyFrame() = default;

std::unique_ptr<UIGameLobbyFrame> UIGameLobbyFrame::CreateInstance() {
    return UIBind::Create<UIGameLobbyFrame>("Lobby", "GameLobbyFrame");
}

void UIGameLobbyFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    y = UIBind::Child<uikit::GGraph>(*this, "y");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
