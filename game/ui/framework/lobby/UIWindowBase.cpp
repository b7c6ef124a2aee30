/*
 * Creates the shared window shell and binds its close button by name.
 */
#include "game/ui/framework/lobby/UIWindowBase.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GComponent.h"

UIWindowBase::UIWindowBase() = default;

UIWindowBase::~UIWindowBase() = default;

std::unique_ptr<UIWindowBase> UIWindowBase::CreateInstance() {
    return UIBind::Create<UIWindowBase>("Lobby", "WindowBase");
}

void UIWindowBase::OnConstruct() {
    uikit::GLabel::OnConstruct();
    // Bound as a plain GComponent; no click handler is attached here, so closing is up to the
    // window's user.
    btnClose = UIBind::Child<uikit::GComponent>(*this, "btnClose");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
