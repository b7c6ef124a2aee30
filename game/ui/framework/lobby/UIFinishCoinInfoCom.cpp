/*
 * Creates the Lobby coin-info component and binds its coin label, which UIFinishFrame then reaches
 * through its coinInfo child.
 */
#include "game/ui/framework/lobby/UIFinishCoinInfoCom.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GTextField.h"

UIFinishCoinInfoCom::UIFinishCoinInfoCom() = default;

UIFinishCoinInfoCom::~UIFinishCoinInfoCom() = default;

std::unique_ptr<UIFinishCoinInfoCom> UIFinishCoinInfoCom::CreateInstance() {
    return UIBind::Create<UIFinishCoinInfoCom>("Lobby", "FinishCoinInfoCom");
}

void UIFinishCoinInfoCom::OnConstruct() {
    uikit::GComponent::OnConstruct();
    lblCoin = UIBind::Child<uikit::GTextField>(*this, "lblCoin");
    // Assigning replaces any proxy already held, so a second run would leave one proxy and not
    // two.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
