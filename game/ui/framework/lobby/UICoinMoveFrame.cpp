/*
 * Creates the Lobby coin-move component and binds its single transition before giving the
 * component a theme proxy.
 */
#include "game/ui/framework/lobby/UICoinMoveFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Transition.h"

UICoinMoveFrame::UICoinMoveFrame() = default;

UICoinMoveFrame::~UICoinMoveFrame() = default;

std::unique_ptr<UICoinMoveFrame> UICoinMoveFrame::CreateInstance() {
    return UIBind::Create<UICoinMoveFrame>("Lobby", "CoinMoveFrame");
}

void UICoinMoveFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    // The string is the lookup key, so it has to match the transition's name in the UI package.
    tGetCoin = UIBind::Transition(*this, "tGetCoin");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
