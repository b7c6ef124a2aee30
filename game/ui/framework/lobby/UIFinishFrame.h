/*
 * Declares the finish screen as a set of direct controls plus four typed child components. The
 * constructor leaves the pointers null and OnConstruct fills them; only the theme proxy is owned
 * through a smart pointer.
 */
#pragma once
// "FinishFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GButton;
class GTextField;
class Transition;
}
class GameThemeControllerProxy;
class UIFinishCoinInfoCom;
class UIFinishCoinRateCom;
class UIFinishGetCom;
class UIShapeSkinProcessFrame;

class UIFinishFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb16";
    static std::unique_ptr<UIFinishFrame> CreateInstance();

    UIFinishFrame();
    ~UIFinishFrame() override;

    // The three controllers are independent, so setting one does not by itself select a page in
    // the others.
    uikit::Controller* ctrlResult = nullptr;
    uikit::Controller* ctrlCoinState = nullptr;
    uikit::Controller* ctrlReward = nullptr;
    uikit::GButton* btnAgain = nullptr;
    uikit::GTextField* lblLose = nullptr;
    UIShapeSkinProcessFrame* skinProcessCom = nullptr;
    UIFinishCoinRateCom* coinRateCom = nullptr;
    UIFinishGetCom* finishGetCom = nullptr;
    UIFinishCoinInfoCom* coinInfo = nullptr;
    uikit::GTextField* lblSkinProcess = nullptr;
    uikit::Transition* tFadeIn = nullptr;
    uikit::Transition* tCoinScale1 = nullptr;
    uikit::Transition* tCoinScale2 = nullptr;

protected:
    void OnConstruct() override;

private:
    // The type is only forward-declared here, which is why the constructor and destructor are
    // defined in the .cpp.
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
