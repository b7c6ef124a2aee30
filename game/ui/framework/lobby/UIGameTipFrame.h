/*
 * Declares a tip component with a label and a transition, both null until OnConstruct has bound
 * them.
 */
#pragma once
// "GameTipFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GTextField;
class Transition;
}
class GameThemeControllerProxy;

class UIGameTipFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaatcy832";
    static std::unique_ptr<UIGameTipFrame> CreateInstance();

    UIGameTipFrame();
    ~UIGameTipFrame() override;

    // Set the text before playing tShow if the new wording should be visible from the start.
    uikit::GTextField* lblTip = nullptr;
    uikit::Transition* tShow = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
