/*
 * Declares a component built around a nested UIWindowBase; its public pointers are null until
 * OnConstruct fills them.
 */
#pragma once
// "ContactUsFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GComponent;
}
class GameThemeControllerProxy;
class UIWindowBase;

class UIContactUsFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1n";
    static std::unique_ptr<UIContactUsFrame> CreateInstance();

    UIContactUsFrame();
    ~UIContactUsFrame() override;

    uikit::Controller* ctrlTheme = nullptr;
    // The shared window type is embedded as a child here, not inherited, so window features are
    // reached through this pointer.
    UIWindowBase* frame = nullptr;
    uikit::GComponent* btnContactUs = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
