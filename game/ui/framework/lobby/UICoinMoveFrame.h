/*
 * Declares a component that exposes one transition, null until OnConstruct has run, and privately
 * owns its theme proxy.
 */
#pragma once
// "CoinMoveFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Transition;
}
class GameThemeControllerProxy;

class UICoinMoveFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaapw2b36";
    static std::unique_ptr<UICoinMoveFrame> CreateInstance();

    UICoinMoveFrame();
    ~UICoinMoveFrame() override;

    uikit::Transition* tGetCoin = nullptr;

protected:
    void OnConstruct() override;

private:
    // Destroyed before the GComponent base, so the proxy does not outlive the object it was given.
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
