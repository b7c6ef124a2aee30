/*
 * Creates the main Lobby game screen and binds the controls that screen logic works with.
 * OnConstruct runs the base step, resolves the controller, children and transition by name, and
 * attaches the theme proxy last. Race progress, speed upgrade, level editing and coin display sit
 * in nested components with classes of their own.
 */
#include "game/ui/framework/lobby/UIGameMain.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIGameProcessFrame.h"
#include "game/ui/framework/lobby/UILevelEditCom.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedFrame.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"
#include "uikit/Transition.h"

UIGameMain::UIGameMain() = default;

UIGameMain::~UIGameMain() = default;

std::unique_ptr<UIGameMain> UIGameMain::CreateInstance() {
    return UIBind::Create<UIGameMain>("Lobby", "GameMain");
}

void UIGameMain::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlState = UIBind::Controller(*this, "ctrlState");
    imgBangs = UIBind::Child<uikit::GGraph>(*this, "imgBangs");
    frmClick = UIBind::Child<uikit::GComponent>(*this, "frmClick");
    btnBack = UIBind::Child<uikit::GButton>(*this, "btnBack");
    btnSetting = UIBind::Child<uikit::GButton>(*this, "btnSetting");
    lblLevel = UIBind::Child<uikit::GTextField>(*this, "lblLevel");
    lblStartGame = UIBind::Child<uikit::GTextField>(*this, "lblStartGame");
    processFrame = UIBind::Child<UIGameProcessFrame>(*this, "processFrame");
    upgradeSpeedFrm = UIBind::Child<UIUpgradeSpeedFrame>(*this, "upgradeSpeedFrm");
    // The spelling leveEditCom is used for both the field and the lookup key; changing the string
    // alone would search for a child of another name.
    leveEditCom = UIBind::Child<UILevelEditCom>(*this, "leveEditCom");
    lstChangeBtn = UIBind::Child<uikit::GList>(*this, "lstChangeBtn");
    showCoinCom = UIBind::Child<UIShowCoinCom>(*this, "showCoinCom");
    t0 = UIBind::Transition(*this, "t0");
    // Created last, so the public pointers are already set when the proxy receives this screen.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
