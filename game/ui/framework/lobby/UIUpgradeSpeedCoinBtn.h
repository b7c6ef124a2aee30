/*
 * Declares the coin button that UIShapeSpeedUpgradeCom holds as btnCoin.
 */
#pragma once
// "UpgradeSpeedCoinBtn" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class Controller;
class GTextField;
}
class GameThemeControllerProxy;

class UIUpgradeSpeedCoinBtn : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaazzwd2y";
    static std::unique_ptr<UIUpgradeSpeedCoinBtn> CreateInstance();

    UIUpgradeSpeedCoinBtn();
    ~UIUpgradeSpeedCoinBtn() override;

    // The controller and both labels start null and are set in OnConstruct; reading them earlier
    // gives a null pointer, not an empty control.
    uikit::Controller* ctrlCoin = nullptr;
    uikit::GTextField* lblCoin1 = nullptr;
    uikit::GTextField* lblCoin2 = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
