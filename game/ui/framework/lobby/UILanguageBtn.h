/*
 * Declares a GButton with a language label; unlike UILanguageRender, it has no state controller
 * field.
 */
#pragma once
// "LanguageBtn" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class GTextField;
}
class GameThemeControllerProxy;

class UILanguageBtn : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1s";
    static std::unique_ptr<UILanguageBtn> CreateInstance();

    UILanguageBtn();
    ~UILanguageBtn() override;

    // Valid only after OnConstruct and not freed by this class.
    uikit::GTextField* lblLanguage = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
