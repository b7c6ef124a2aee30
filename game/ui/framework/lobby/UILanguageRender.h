/*
 * Declares a language entry that adds a label and a state controller to GButton, both set in
 * OnConstruct.
 */
#pragma once
// "LanguageRender" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class Controller;
class GTextField;
}
class GameThemeControllerProxy;

class UILanguageRender : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1l";
    static std::unique_ptr<UILanguageRender> CreateInstance();

    UILanguageRender();
    ~UILanguageRender() override;

    // Belongs to this one entry, so each instance keeps its own state.
    uikit::Controller* ctrlState = nullptr;
    uikit::GTextField* lblLanguage = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
