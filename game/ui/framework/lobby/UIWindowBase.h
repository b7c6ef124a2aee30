/*
 * Declares the labelled window shell that UIRateFrame and UISettingFrame each hold as their frame,
 * with a close button pointer that is null until OnConstruct.
 */
#pragma once
// "WindowBase" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GLabel.h"

namespace uikit {
class GComponent;
}
class GameThemeControllerProxy;

class UIWindowBase : public uikit::GLabel {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1j";
    static std::unique_ptr<UIWindowBase> CreateInstance();

    UIWindowBase();
    ~UIWindowBase() override;

    uikit::GComponent* btnClose = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
