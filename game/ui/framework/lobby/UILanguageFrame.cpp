/*
 * Creates the Lobby language window content and binds its background, window frame and language
 * list, ending with the theme proxy.
 */
#include "game/ui/framework/lobby/UILanguageFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIWindowBase.h"
#include "uikit/GGraph.h"
#include "uikit/GList.h"

UILanguageFrame::UILanguageFrame() = default;

UILanguageFrame::~UILanguageFrame() = default;

std::unique_ptr<UILanguageFrame> UILanguageFrame::CreateInstance() {
    return UIBind::Create<UILanguageFrame>("Lobby", "LanguageFrame");
}

void UILanguageFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    imgBg = UIBind::Child<uikit::GGraph>(*this, "imgBg");
    frame = UIBind::Child<UIWindowBase>(*this, "frame");
    // Only the list itself is bound; OnConstruct adds no items, so filling it is left to the code
    // that uses this frame.
    lstLanguage = UIBind::Child<uikit::GList>(*this, "lstLanguage");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
