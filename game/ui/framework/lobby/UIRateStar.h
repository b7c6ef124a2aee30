/*
 * Declares a component exposing one controller, which is null between the constructor and
 * OnConstruct.
 */
#pragma once
// "RateStar" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
}
class GameThemeControllerProxy;

class UIRateStar : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1q";
    static std::unique_ptr<UIRateStar> CreateInstance();

    UIRateStar();
    // Defined in the .cpp, since GameThemeControllerProxy is an incomplete type in this header.
    ~UIRateStar() override;

    uikit::Controller* ctrlSelected = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
