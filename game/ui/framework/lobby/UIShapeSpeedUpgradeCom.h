/*
 * Declares a button with controllers, texts, two nested buttons and a pair of transitions, exposed
 * as public pointers for the code that drives it.
 */
#pragma once
// "ShapeSpeedUpgradeCom" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class Controller;
class GGraph;
class GTextField;
class Transition;
}
class GameThemeControllerProxy;
class UIUpgradeSpeedCoinBtn;
class UIUpgradeSpeedVideoBtn;

class UIShapeSpeedUpgradeCom : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaazzwd2w";
    static std::unique_ptr<UIShapeSpeedUpgradeCom> CreateInstance();

    UIShapeSpeedUpgradeCom();
    ~UIShapeSpeedUpgradeCom() override;

    // These are null until OnConstruct fills them, and the pointers are not owning.
    uikit::Controller* ctrlShape = nullptr;
    uikit::Controller* ctrlUpgrade = nullptr;
    uikit::Controller* ctrlSkin = nullptr;
    uikit::GTextField* lblLevel = nullptr;
    uikit::GTextField* lblDesc = nullptr;
    uikit::GGraph* frmClick = nullptr;
    UIUpgradeSpeedCoinBtn* btnCoin = nullptr;
    UIUpgradeSpeedVideoBtn* btnVideo = nullptr;
    uikit::Transition* tHide = nullptr;
    uikit::Transition* tShow = nullptr;

protected:
    void OnConstruct() override;

private:
    // The one owning member: it goes when the component does, while the raw pointers above are
    // simply dropped.
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
