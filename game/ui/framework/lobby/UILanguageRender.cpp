/*
 * Creates one Lobby language entry as a button and binds its state controller and label before
 * attaching the theme proxy.
 */
#include "game/ui/framework/lobby/UILanguageRender.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Controller.h"
#include "uikit/GTextField.h"

UILanguageRender::UILanguageRender() = default;

UILanguageRender::~UILanguageRender() = default;

std::unique_ptr<UILanguageRender> UILanguageRender::CreateInstance() {
    return UIBind::Create<UILanguageRender>("Lobby", "LanguageRender");
}

void UILanguageRender::OnConstruct() {
    // Must stay the GButton version because that is the direct base whose setup this override
    // extends.
    uikit::GButton::OnConstruct();
    ctrlState = UIBind::Controller(*this, "ctrlState");
    lblLanguage = UIBind::Child<uikit::GTextField>(*this, "lblLanguage");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
