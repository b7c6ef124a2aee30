/*
 * Builds an upgrade component that is itself a button and holds two more, one for coins and one
 * for video. OnConstruct binds three controllers, the texts, the click graph, the nested buttons
 * and two transitions by name.
 */
#include "game/ui/framework/lobby/UIShapeSpeedUpgradeCom.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedCoinBtn.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedVideoBtn.h"
#include "uikit/Controller.h"
#include "uikit/GGraph.h"
#include "uikit/GTextField.h"
#include "uikit/Transition.h"

UIShapeSpeedUpgradeCom::UIShapeSpeedUpgradeCom() = default;

UIShapeSpeedUpgradeCom::~UIShapeSpeedUpgradeCom() = default;

std::unique_ptr<UIShapeSpeedUpgradeCom> UIShapeSpeedUpgradeCom::CreateInstance() {
    return UIBind::Create<UIShapeSpeedUpgradeCom>("Lobby", "ShapeSpeedUpgradeCom");
}

void UIShapeSpeedUpgradeCom::OnConstruct() {
    // The base is GButton here, not GComponent, so this is the call that must match the class
    // declaration if the base ever changes.
    uikit::GButton::OnConstruct();
    ctrlShape = UIBind::Controller(*this, "ctrlShape");
    ctrlUpgrade = UIBind::Controller(*this, "ctrlUpgrade");
    ctrlSkin = UIBind::Controller(*this, "ctrlSkin");
    lblLevel = UIBind::Child<uikit::GTextField>(*this, "lblLevel");
    lblDesc = UIBind::Child<uikit::GTextField>(*this, "lblDesc");
    frmClick = UIBind::Child<uikit::GGraph>(*this, "frmClick");
    // Bound as the project's own button classes, which gives access to their labels, such as
    // lblCoin1 or lblCoin.
    btnCoin = UIBind::Child<UIUpgradeSpeedCoinBtn>(*this, "btnCoin");
    btnVideo = UIBind::Child<UIUpgradeSpeedVideoBtn>(*this, "btnVideo");
    tHide = UIBind::Transition(*this, "tHide");
    tShow = UIBind::Transition(*this, "tShow");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
