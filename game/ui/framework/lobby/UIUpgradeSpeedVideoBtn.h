/*
 * Declares the video button that UIShapeSpeedUpgradeCom holds as btnVideo.
 */
#pragma once
// "UpgradeSpeedVideoBtn" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class GTextField;
}
class GameThemeControllerProxy;

class UIUpgradeSpeedVideoBtn : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaahnks31";
    static std::unique_ptr<UIUpgradeSpeedVideoBtn> CreateInstance();

    UIUpgradeSpeedVideoBtn();
    ~UIUpgradeSpeedVideoBtn() override;

    // A non-owning pointer, null until OnConstruct; the destructor leaves the text field alone.
    uikit::GTextField* lblCoin = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
