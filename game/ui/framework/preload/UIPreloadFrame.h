/*
 * Declares a frame with one background loader, null until OnConstruct binds it.
 */
#pragma once
// "PreloadFrame" of the Preload package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GLoader;
}
class GameThemeControllerProxy;

class UIPreloadFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://t2hlk33nkfjb4";
    static std::unique_ptr<UIPreloadFrame> CreateInstance();

    UIPreloadFrame();
    ~UIPreloadFrame() override;

    uikit::GLoader* imgBG = nullptr;

protected:
    void OnConstruct() override;

private:
    // Deleted with the frame by the destructor defined in the .cpp.
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
