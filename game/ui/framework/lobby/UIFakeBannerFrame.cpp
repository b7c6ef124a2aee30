/*
 * Creates the Lobby fake-banner component and connects it to two nested components, a background
 * and a lobby frame, before attaching its theme proxy.
 */
#include "game/ui/framework/lobby/UIFakeBannerFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIFakeBannerBg.h"
#include "game/ui/framework/lobby/UIGameLobbyFrame.h"
#include "uikit/Controller.h"

UIFakeBannerFrame::UIFakeBannerFrame() = default;

UIFakeBannerFrame::~UIFakeBannerFrame() = default;

std::unique_ptr<UIFakeBannerFrame> UIFakeBannerFrame::CreateInstance() {
    return UIBind::Create<UIFakeBannerFrame>("Lobby", "FakeBannerFrame");
}

void UIFakeBannerFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlTheme = UIBind::Controller(*this, "ctrlTheme");
    frmBg = UIBind::Child<UIFakeBannerBg>(*this, "frmBg");
    // The field name differs from its type: the child named adInit is bound as a UIGameLobbyFrame,
    // so both must change together if the child is replaced.
    adInit = UIBind::Child<UIGameLobbyFrame>(*this, "adInit");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
