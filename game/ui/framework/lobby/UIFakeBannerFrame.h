/*
 * Declares a component that combines a UIFakeBannerBg and a UIGameLobbyFrame, each of which also
 * has a theme proxy of its own.
 */
#pragma once
// "FakeBannerFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
}
class GameThemeControllerProxy;
class UIFakeBannerBg;
class UIGameLobbyFrame;

class UIFakeBannerFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1h";
    static std::unique_ptr<UIFakeBannerFrame> CreateInstance();

    UIFakeBannerFrame();
    ~UIFakeBannerFrame() override;

    // Controller of this frame itself; the nested background has a separate one under the same
    // name.
    uikit::Controller* ctrlTheme = nullptr;
    UIFakeBannerBg* frmBg = nullptr;
    UIGameLobbyFrame* adInit = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
