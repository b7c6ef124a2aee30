/*
 * Builds a frame with two controllers and fifteen images, all looked up by name in OnConstruct. It
 * only binds them: choosing a controller page or touching an image is left to the code that holds
 * the frame.
 */
#include "game/ui/framework/lobby/UIShapeSkinProcessFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Controller.h"
#include "uikit/GImage.h"

UIShapeSkinProcessFrame::UIShapeSkinProcessFrame() = default;

UIShapeSkinProcessFrame::~UIShapeSkinProcessFrame() = default;

std::unique_ptr<UIShapeSkinProcessFrame> UIShapeSkinProcessFrame::CreateInstance() {
    return UIBind::Create<UIShapeSkinProcessFrame>("Lobby", "ShapeSkinProcessFrame");
}

void UIShapeSkinProcessFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlShape = UIBind::Controller(*this, "ctrlShape");
    ctrlGetShow = UIBind::Controller(*this, "ctrlGetShow");
    // Each string is a lookup key, so spellings such as motocycle and zuandiji have to match the
    // child's name in the UI package, not the dictionary.
    boat = UIBind::Child<uikit::GImage>(*this, "boat");
    // The two car images, like the two player images, are separate children with a pointer each.
    car_skin1 = UIBind::Child<uikit::GImage>(*this, "car_skin1");
    plane = UIBind::Child<uikit::GImage>(*this, "plane");
    player_skin1 = UIBind::Child<uikit::GImage>(*this, "player_skin1");
    bike = UIBind::Child<uikit::GImage>(*this, "bike");
    wing = UIBind::Child<uikit::GImage>(*this, "wing");
    zuandiji = UIBind::Child<uikit::GImage>(*this, "zuandiji");
    snowmobile = UIBind::Child<uikit::GImage>(*this, "snowmobile");
    sandcar = UIBind::Child<uikit::GImage>(*this, "sandcar");
    canoe = UIBind::Child<uikit::GImage>(*this, "canoe");
    motocycle = UIBind::Child<uikit::GImage>(*this, "motocycle");
    train = UIBind::Child<uikit::GImage>(*this, "train");
    car_skin2 = UIBind::Child<uikit::GImage>(*this, "car_skin2");
    player_skin2 = UIBind::Child<uikit::GImage>(*this, "player_skin2");
    weeder = UIBind::Child<uikit::GImage>(*this, "weeder");
    // Comes after the lookups, so the proxy is given a frame whose pointers are already assigned.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
