/*
 * Declares the main game screen, mixing direct controls with four typed child components. The
 * pointers start null, are set in OnConstruct and are not deleted by this class.
 */
#pragma once
// "GameMain" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GButton;
class GComponent;
class GGraph;
class GList;
class GTextField;
class Transition;
}
class GameThemeControllerProxy;
class UIGameProcessFrame;
class UILevelEditCom;
class UIShowCoinCom;
class UIUpgradeSpeedFrame;

class UIGameMain : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb19";
    static std::unique_ptr<UIGameMain> CreateInstance();

    UIGameMain();
    ~UIGameMain() override;

    uikit::Controller* ctrlState = nullptr;
    uikit::GGraph* imgBangs = nullptr;
    // Typed as the general component class, so it offers no button-specific interface.
    uikit::GComponent* frmClick = nullptr;
    uikit::GButton* btnBack = nullptr;
    uikit::GButton* btnSetting = nullptr;
    uikit::GTextField* lblLevel = nullptr;
    uikit::GTextField* lblStartGame = nullptr;
    UIGameProcessFrame* processFrame = nullptr;
    UIUpgradeSpeedFrame* upgradeSpeedFrm = nullptr;
    UILevelEditCom* leveEditCom = nullptr;
    // A list whose items are not held as fields here; callers get at them through the GList.
    uikit::GList* lstChangeBtn = nullptr;
    UIShowCoinCom* showCoinCom = nullptr;
    uikit::Transition* t0 = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
