/*
 * Creates the Lobby tip component and binds its text field and show transition, leaving both the
 * wording and the playback to its user.
 */
#include "game/ui/framework/lobby/UIGameTipFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GTextField.h"
#include "uikit/Transition.h"

UIGameTipFrame::UIGameTipFrame() = default;

UIGameTipFrame::~UIGameTipFrame() = default;

std::unique_ptr<UIGameTipFrame> UIGameTipFrame::CreateInstance() {
    return UIBind::Create<UIGameTipFrame>("Lobby", "GameTipFrame");
}

void UIGameTipFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    lblTip = UIBind::Child<uikit::GTextField>(*this, "lblTip");
    // Only looks up the transition; nothing in OnConstruct starts it.
    tShow = UIBind::Transition(*this, "tShow");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
