/*
 * Creates the Lobby video-ad button and binds its coin label after the base button step, ending
 * with the theme proxy.
 */
#include "game/ui/framework/lobby/UIFinishVideoAdBtn.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GTextField.h"

UIFinishVideoAdBtn::UIFinishVideoAdBtn() = default;

UIFinishVideoAdBtn::~UIFinishVideoAdBtn() = default;

std::unique_ptr<UIFinishVideoAdBtn> UIFinishVideoAdBtn::CreateInstance() {
    return UIBind::Create<UIFinishVideoAdBtn>("Lobby", "FinishVideoAdBtn");
}

void UIFinishVideoAdBtn::OnConstruct() {
    // Calls GButton and not GComponent, since skipping the direct base would leave out its own
    // construction work.
    uikit::GButton::OnConstruct();
    lblCoin = UIBind::Child<uikit::GTextField>(*this, "lblCoin");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
