/*
 * Creates the Lobby progress component and binds its state controller, bar and four marker images;
 * UIGameMain embeds it as processFrame.
 */
#include "game/ui/framework/lobby/UIGameProcessFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Controller.h"
#include "uikit/GImage.h"

UIGameProcessFrame::UIGameProcessFrame() = default;

UIGameProcessFrame::~UIGameProcessFrame() = default;

std::unique_ptr<UIGameProcessFrame> UIGameProcessFrame::CreateInstance() {
    return UIBind::Create<UIGameProcessFrame>("Lobby", "GameProcessFrame");
}

void UIGameProcessFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlState = UIBind::Controller(*this, "ctrlState");
    imgBar = UIBind::Child<uikit::GImage>(*this, "imgBar");
    // The three numbered images are bound one by one into separate fields, so adding a fourth
    // needs a new field as well as a new lookup.
    imgOther1 = UIBind::Child<uikit::GImage>(*this, "imgOther1");
    imgOther2 = UIBind::Child<uikit::GImage>(*this, "imgOther2");
    imgOther3 = UIBind::Child<uikit::GImage>(*this, "imgOther3");
    imgSelf = UIBind::Child<uikit::GImage>(*this, "imgSelf");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
