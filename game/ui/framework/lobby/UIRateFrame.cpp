/*
 * Builds the rating frame and resolves its children and transitions by name, so callers can use
 * typed pointers in place of lookups.
 */
#include "game/ui/framework/lobby/UIRateFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIWindowBase.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/Transition.h"

UIRateFrame::UIRateFrame() = default;

UIRateFrame::~UIRateFrame() = default;

std::unique_ptr<UIRateFrame> UIRateFrame::CreateInstance() {
    return UIBind::Create<UIRateFrame>("Lobby", "RateFrame");
}

void UIRateFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    imgBg = UIBind::Child<uikit::GGraph>(*this, "imgBg");
    // Bound as UIWindowBase, the project's own window class, so its btnClose can be reached
    // through this pointer.
    frame = UIBind::Child<UIWindowBase>(*this, "frame");
    btnRate = UIBind::Child<uikit::GComponent>(*this, "btnRate");
    lstStar = UIBind::Child<uikit::GList>(*this, "lstStar");
    imgFinger = UIBind::Child<uikit::GImage>(*this, "imgFinger");
    tFadeIn = UIBind::Transition(*this, "tFadeIn");
    tGuide = UIBind::Transition(*this, "tGuide");
    // Made last, when the pointers above have been assigned.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
