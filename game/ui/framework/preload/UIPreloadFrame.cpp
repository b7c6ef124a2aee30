/*
 * Creates the preload frame and binds its background loader by name.
 */
#include "game/ui/framework/preload/UIPreloadFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GLoader.h"

UIPreloadFrame::UIPreloadFrame() = default;

UIPreloadFrame::~UIPreloadFrame() = default;

std::unique_ptr<UIPreloadFrame> UIPreloadFrame::CreateInstance() {
    return UIBind::Create<UIPreloadFrame>("Preload", "PreloadFrame");
}

void UIPreloadFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    // A GLoader, not a GImage; no source is set on it in this class.
    imgBG = UIBind::Child<uikit::GLoader>(*this, "imgBG");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
