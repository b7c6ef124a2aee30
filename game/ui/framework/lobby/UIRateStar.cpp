/*
 * Creates one rating star and binds the controller named ctrlSelected while the component is
 * constructed.
 */
#include "game/ui/framework/lobby/UIRateStar.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Controller.h"

UIRateStar::UIRateStar() = default;

UIRateStar::~UIRateStar() = default;

std::unique_ptr<UIRateStar> UIRateStar::CreateInstance() {
    return UIBind::Create<UIRateStar>("Lobby", "RateStar");
}

void UIRateStar::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlSelected = UIBind::Controller(*this, "ctrlSelected");
    // Assigning to the unique_ptr would delete an earlier proxy if OnConstruct ran twice.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
