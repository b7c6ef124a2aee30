/*
 * Creates the video upgrade button and binds its coin label by name.
 */
#include "game/ui/framework/lobby/UIUpgradeSpeedVideoBtn.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GTextField.h"

UIUpgradeSpeedVideoBtn::UIUpgradeSpeedVideoBtn() = default;

UIUpgradeSpeedVideoBtn::~UIUpgradeSpeedVideoBtn() = default;

std::unique_ptr<UIUpgradeSpeedVideoBtn> UIUpgradeSpeedVideoBtn::CreateInstance() {
    return UIBind::Create<UIUpgradeSpeedVideoBtn>("Lobby", "UpgradeSpeedVideoBtn");
}

void UIUpgradeSpeedVideoBtn::OnConstruct() {
    // Base construction precedes the lookup of lblCoin, and the proxy comes last with the label
    // pointer already set.
    uikit::GButton::OnConstruct();
    lblCoin = UIBind::Child<uikit::GTextField>(*this, "lblCoin");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
