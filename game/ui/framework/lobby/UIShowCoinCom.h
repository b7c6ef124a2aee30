/*
 * Declares a component with one coin label, null until OnConstruct binds it.
 */
#pragma once
// "ShowCoinCom" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GTextField;
}
class GameThemeControllerProxy;

class UIShowCoinCom : public uikit::GComponent {
public:
    // CreateInstance passes the package and item names, not this URL.
    static constexpr const char* URL = "ui://tfa86gaazzwd2p";
    static std::unique_ptr<UIShowCoinCom> CreateInstance();

    UIShowCoinCom();
    ~UIShowCoinCom() override;

    uikit::GTextField* lblCoin = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
