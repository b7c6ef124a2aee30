/*
 * Declares the frame that UIFakeBannerFrame embeds as adInit, with one graph pointer filled in
 * OnConstruct.
 */
#pragma once
// "GameLobbyFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GGraph;
}
class GameThemeControllerProxy;

class UIGameLobbyFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1i";
    // The returned unique_ptr makes the caller the owner of the new frame.
    static std::unique_ptr<UIGameLobbyFrame> CreateInstance();

    UIGameLobbyFrame();
    ~UIGameLobbyFrame() override;

    uikit::GGraph* y = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
