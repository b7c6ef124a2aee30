/*
 * Declares the background component that UIFakeBannerFrame embeds as frmBg, with pointers that
 * OnConstruct fills.
 */
#pragma once
// "FakeBannerBg" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GLoader;
}
class GameThemeControllerProxy;

class UIFakeBannerBg : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1g";
    static std::unique_ptr<UIFakeBannerBg> CreateInstance();

    UIFakeBannerBg();
    ~UIFakeBannerBg() override;

    uikit::Controller* ctrlTheme = nullptr;
    // A loader rather than a fixed GImage; the destructor does not free it, as with the other raw
    // pointers.
    uikit::GLoader* imgBg = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
