/*
 * Declares a root frame with one child component as a holder, null until OnConstruct.
 */
#pragma once
// "FullBannerRootFrame" of the Preload package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GComponent;
}
class GameThemeControllerProxy;

class UIFullBannerRootFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://t2hlk33nkfjb2";
    static std::unique_ptr<UIFullBannerRootFrame> CreateInstance();

    UIFullBannerRootFrame();
    ~UIFullBannerRootFrame() override;

    // Not owned through this pointer: the frame's destructor does not delete the holder.
    uikit::GComponent* comBannerHolder = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
