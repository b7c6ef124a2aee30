/*
 * Builds the loading window and fills its two transition pointers by name during construction.
 */
#include "game/ui/framework/lobby/UILoadingWindow.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Transition.h"

UILoadingWindow::UILoadingWindow() = default;

// Defined here because destroying the unique_ptr needs the complete GameThemeControllerProxy,
// which the header only forward-declares.
UILoadingWindow::~UILoadingWindow() = default;

std::unique_ptr<UILoadingWindow> UILoadingWindow::CreateInstance() {
    return UIBind::Create<UILoadingWindow>("Lobby", "LoadingWindow");
}

void UILoadingWindow::OnConstruct() {
    uikit::GComponent::OnConstruct();
    In = UIBind::Transition(*this, "In");
    Out = UIBind::Transition(*this, "Out");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
