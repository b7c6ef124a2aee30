/*
 * Creates the Lobby contact-us component and resolves its theme controller, window frame and
 * contact button by name when it is constructed.
 */
#include "game/ui/framework/lobby/UIContactUsFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIWindowBase.h"
#include "uikit/Controller.h"
#include "uikit/GComponent.h"

UIContactUsFrame::UIContactUsFrame() = default;

UIContactUsFrame::~UIContactUsFrame() = default;

std::unique_ptr<UIContactUsFrame> UIContactUsFrame::CreateInstance() {
    return UIBind::Create<UIContactUsFrame>("Lobby", "ContactUsFrame");
}

void UIContactUsFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlTheme = UIBind::Controller(*this, "ctrlTheme");
    frame = UIBind::Child<UIWindowBase>(*this, "frame");
    // Bound as a plain GComponent, so members that only GButton has cannot be reached through this
    // pointer.
    btnContactUs = UIBind::Child<uikit::GComponent>(*this, "btnContactUs");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
