/*
 * Declares the guide finger component with one transition that OnConstruct fills in.
 */
#pragma once
// "GuideFingerCom" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Transition;
}
class GameThemeControllerProxy;

class UIGuideFingerCom : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaap2p5a7o";
    static std::unique_ptr<UIGuideFingerCom> CreateInstance();

    UIGuideFingerCom();
    ~UIGuideFingerCom() override;

    // A parent reaches it through the child, as in guideFinger->tClick, once both have been
    // constructed.
    uikit::Transition* tClick = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
