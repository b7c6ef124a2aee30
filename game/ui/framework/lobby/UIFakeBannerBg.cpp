/*
 * Creates the Lobby fake-banner background and binds its theme controller and image loader,
 * finishing with the theme proxy.
 */
#include "game/ui/framework/lobby/UIFakeBannerBg.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Controller.h"
#include "uikit/GLoader.h"

UIFakeBannerBg::UIFakeBannerBg() = default;

UIFakeBannerBg::~UIFakeBannerBg() = default;

std::unique_ptr<UIFakeBannerBg> UIFakeBannerBg::CreateInstance() {
    return UIBind::Create<UIFakeBannerBg>("Lobby", "FakeBannerBg");
}

void UIFakeBannerBg::OnConstruct() {
    // The base step comes first so that the lookups and the proxy work on an object whose base
    // part is set up.
    uikit::GComponent::OnConstruct();
    ctrlTheme = UIBind::Controller(*this, "ctrlTheme");
    imgBg = UIBind::Child<uikit::GLoader>(*this, "imgBg");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
