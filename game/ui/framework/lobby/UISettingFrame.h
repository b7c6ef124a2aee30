/*
 * Declares the settings frame with its controllers, children and theme proxy; forward declarations
 * are enough because the parts are held as pointers.
 */
#pragma once
// "SettingFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GButton;
class GGraph;
}
class GameThemeControllerProxy;
class UILanguageBtn;
class UIMusicBtn;
class UIWindowBase;

class UISettingFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1w";
    static std::unique_ptr<UISettingFrame> CreateInstance();

    UISettingFrame();
    ~UISettingFrame() override;

    // Null until OnConstruct has run. The frame keeps plain pointers and its destructor deletes
    // none of them.
    uikit::Controller* ctrlPfSize = nullptr;
    uikit::Controller* ctrlPfPos = nullptr;
    uikit::GGraph* imgBg = nullptr;
    UIWindowBase* frame = nullptr;
    uikit::GButton* btnRate = nullptr;
    UILanguageBtn* btnLanguage = nullptr;
    UIMusicBtn* btnMusic = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
