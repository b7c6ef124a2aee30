/*
 * Creates the coin upgrade button and binds one controller and two coin labels by name.
 */
#include "game/ui/framework/lobby/UIUpgradeSpeedCoinBtn.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Controller.h"
#include "uikit/GTextField.h"

UIUpgradeSpeedCoinBtn::UIUpgradeSpeedCoinBtn() = default;

UIUpgradeSpeedCoinBtn::~UIUpgradeSpeedCoinBtn() = default;

std::unique_ptr<UIUpgradeSpeedCoinBtn> UIUpgradeSpeedCoinBtn::CreateInstance() {
    return UIBind::Create<UIUpgradeSpeedCoinBtn>("Lobby", "UpgradeSpeedCoinBtn");
}

void UIUpgradeSpeedCoinBtn::OnConstruct() {
    uikit::GButton::OnConstruct();
    ctrlCoin = UIBind::Controller(*this, "ctrlCoin");
    // Both labels are bound whatever page ctrlCoin is on, so code that sets the amount can reach
    // either one.
    lblCoin1 = UIBind::Child<uikit::GTextField>(*this, "lblCoin1");
    lblCoin2 = UIBind::Child<uikit::GTextField>(*this, "lblCoin2");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
