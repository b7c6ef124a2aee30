/*
 * Creates the coin display and binds its single text field by name.
 */
#include "game/ui/framework/lobby/UIShowCoinCom.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GTextField.h"

UIShowCoinCom::UIShowCoinCom() = default;

// Has to sit where GameThemeControllerProxy is complete, because it deletes the proxy held by the
// unique_ptr.
UIShowCoinCom::~UIShowCoinCom() = default;

std::unique_ptr<UIShowCoinCom> UIShowCoinCom::CreateInstance() {
    return UIBind::Create<UIShowCoinCom>("Lobby", "ShowCoinCom");
}

void UIShowCoinCom::OnConstruct() {
    uikit::GComponent::OnConstruct();
    lblCoin = UIBind::Child<uikit::GTextField>(*this, "lblCoin");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
