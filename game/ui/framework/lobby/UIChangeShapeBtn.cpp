/*
 * Creates the Lobby shape-change button and, once the base button is constructed, looks up its
 * controllers and guide finger by name and attaches a theme proxy.
 */
#include "game/ui/framework/lobby/UIChangeShapeBtn.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIGuideFingerCom.h"
#include "uikit/Controller.h"

UIChangeShapeBtn::UIChangeShapeBtn() = default;

// Defaulted here rather than in the header because unique_ptr needs the complete
// GameThemeControllerProxy type to delete it.
UIChangeShapeBtn::~UIChangeShapeBtn() = default;

std::unique_ptr<UIChangeShapeBtn> UIChangeShapeBtn::CreateInstance() {
    return UIBind::Create<UIChangeShapeBtn>("Lobby", "ChangeShapeBtn");
}

void UIChangeShapeBtn::OnConstruct() {
    uikit::GButton::OnConstruct();
    ctrlState = UIBind::Controller(*this, "ctrlState");
    ctrlShape = UIBind::Controller(*this, "ctrlShape");
    ctrlSkin = UIBind::Controller(*this, "ctrlSkin");
    guideFinger = UIBind::Child<UIGuideFingerCom>(*this, "guideFinger");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
