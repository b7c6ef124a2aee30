/*
 * Creates the full banner root from the Preload package and binds the component meant to hold the
 * banner.
 */
#include "game/ui/framework/preload/UIFullBannerRootFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GComponent.h"

UIFullBannerRootFrame::UIFullBannerRootFrame() = default;

UIFullBannerRootFrame::~UIFullBannerRootFrame() = default;

std::unique_ptr<UIFullBannerRootFrame> UIFullBannerRootFrame::CreateInstance() {
    return UIBind::Create<UIFullBannerRootFrame>("Preload", "FullBannerRootFrame");
}

void UIFullBannerRootFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    // This finds the holder only; nothing is put into it here, so filling it falls to the code
    // that uses the frame.
    comBannerHolder = UIBind::Child<uikit::GComponent>(*this, "comBannerHolder");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
