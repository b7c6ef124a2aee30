/*
 * Declares a button with one state controller, null until OnConstruct runs.
 */
#pragma once
// "MusicBtn" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class Controller;
}
class GameThemeControllerProxy;

class UIMusicBtn : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1t";
    static std::unique_ptr<UIMusicBtn> CreateInstance();

    UIMusicBtn();
    ~UIMusicBtn() override;

    uikit::Controller* ctrlState = nullptr;

protected:
    void OnConstruct() override;

private:
    // Owned here, so it is destroyed with the button, before the GButton base is torn down.
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
