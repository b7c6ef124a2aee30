/*
 * Creates the Lobby language button and binds its label after the base button is constructed, then
 * attaches the theme proxy.
 */
#include "game/ui/framework/lobby/UILanguageBtn.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GTextField.h"

UILanguageBtn::UILanguageBtn() = default;

UILanguageBtn::~UILanguageBtn() = default;

std::unique_ptr<UILanguageBtn> UILanguageBtn::CreateInstance() {
    return UIBind::Create<UILanguageBtn>("Lobby", "LanguageBtn");
}

void UILanguageBtn::OnConstruct() {
    uikit::GButton::OnConstruct();
    // The label is located by this name, so a rename in the UI package must be repeated here.
    lblLanguage = UIBind::Child<uikit::GTextField>(*this, "lblLanguage");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
