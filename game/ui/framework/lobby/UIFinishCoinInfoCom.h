/*
 * Declares a small component with one text field, left null by the constructor and set in
 * OnConstruct.
 */
#pragma once
// "FinishCoinInfoCom" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GTextField;
}
class GameThemeControllerProxy;

class UIFinishCoinInfoCom : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaavvaha46";
    static std::unique_ptr<UIFinishCoinInfoCom> CreateInstance();

    UIFinishCoinInfoCom();
    ~UIFinishCoinInfoCom() override;

    // Set the text only after OnConstruct has run; the pointer is not owned here.
    uikit::GTextField* lblCoin = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
