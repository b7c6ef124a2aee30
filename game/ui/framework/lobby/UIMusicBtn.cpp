/*
 * Creates the music button and binds its state controller by name.
 */
#include "game/ui/framework/lobby/UIMusicBtn.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Controller.h"

UIMusicBtn::UIMusicBtn() = default;

UIMusicBtn::~UIMusicBtn() = default;

std::unique_ptr<UIMusicBtn> UIMusicBtn::CreateInstance() {
    return UIBind::Create<UIMusicBtn>("Lobby", "MusicBtn");
}

void UIMusicBtn::OnConstruct() {
    // The GButton part is constructed before the lookup by name and before the proxy is given this
    // object.
    uikit::GButton::OnConstruct();
    ctrlState = UIBind::Controller(*this, "ctrlState");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
