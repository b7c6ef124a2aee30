/*
 * Declares the button that UIFinishGetCom embeds as btnVideoCoin, adding a coin label to GButton.
 */
#pragma once
// "FinishVideoAdBtn" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class GTextField;
}
class GameThemeControllerProxy;

class UIFinishVideoAdBtn : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaapyd82m";
    static std::unique_ptr<UIFinishVideoAdBtn> CreateInstance();

    UIFinishVideoAdBtn();
    ~UIFinishVideoAdBtn() override;

    // Null until OnConstruct runs; the destructor leaves the text field alone.
    uikit::GTextField* lblCoin = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
