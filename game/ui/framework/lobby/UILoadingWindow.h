/*
 * Declares a component whose transition pointers stay null until OnConstruct binds them; the theme
 * proxy is the one part it owns through a smart pointer.
 */
#pragma once
// "LoadingWindow" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Transition;
}
class GameThemeControllerProxy;

class UILoadingWindow : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1c";
    static std::unique_ptr<UILoadingWindow> CreateInstance();

    UILoadingWindow();
    ~UILoadingWindow() override;

    uikit::Transition* In = nullptr;
    uikit::Transition* Out = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
