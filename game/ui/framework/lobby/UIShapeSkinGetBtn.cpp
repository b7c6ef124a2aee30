/*
 * Creates the button and binds its tScaleShow transition by name.
 */
#include "game/ui/framework/lobby/UIShapeSkinGetBtn.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Transition.h"

UIShapeSkinGetBtn::UIShapeSkinGetBtn() = default;

UIShapeSkinGetBtn::~UIShapeSkinGetBtn() = default;

std::unique_ptr<UIShapeSkinGetBtn> UIShapeSkinGetBtn::CreateInstance() {
    return UIBind::Create<UIShapeSkinGetBtn>("Lobby", "ShapeSkinGetBtn");
}

// Runs the GButton step first, then the transition lookup, and gives the button to the proxy at
// the end.
void UIShapeSkinGetBtn::OnConstruct() {
    uikit::GButton::OnConstruct();
    tScaleShow = UIBind::Transition(*this, "tScaleShow");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
