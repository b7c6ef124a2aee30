/*
 * Declares the button group that UIFinishFrame embeds as finishGetCom, with its pointers null
 * until OnConstruct runs.
 */
#pragma once
// "FinishGetCom" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GButton;
class Transition;
}
class GameThemeControllerProxy;
class UIFinishVideoAdBtn;
class UIShapeSkinGetBtn;

class UIFinishGetCom : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaalsv1a41";
    static std::unique_ptr<UIFinishGetCom> CreateInstance();

    UIFinishGetCom();
    ~UIFinishGetCom() override;

    uikit::Controller* ctrlGetState = nullptr;
    // Two buttons use dedicated classes and two are plain GButton; a field's type must stay in
    // line with the type passed to its lookup.
    UIShapeSkinGetBtn* btnGetSkin = nullptr;
    uikit::GButton* btnLoseSkin = nullptr;
    UIFinishVideoAdBtn* btnVideoCoin = nullptr;
    uikit::GButton* btnGetCoin = nullptr;
    uikit::Transition* tScaleMax = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
