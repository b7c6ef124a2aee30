/*
 * Creates the Lobby finish screen and binds the parts its users work with. CreateInstance hands
 * ownership to the caller, while OnConstruct runs the base step, then looks up controllers,
 * children and transitions by name, and attaches the theme proxy last. The coin and reward areas
 * are nested components that bind their own parts in the same way.
 */
#include "game/ui/framework/lobby/UIFinishFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIFinishCoinInfoCom.h"
#include "game/ui/framework/lobby/UIFinishCoinRateCom.h"
#include "game/ui/framework/lobby/UIFinishGetCom.h"
#include "game/ui/framework/lobby/UIShapeSkinProcessFrame.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GTextField.h"
#include "uikit/Transition.h"

UIFinishFrame::UIFinishFrame() = default;

UIFinishFrame::~UIFinishFrame() = default;

std::unique_ptr<UIFinishFrame> UIFinishFrame::CreateInstance() {
    return UIBind::Create<UIFinishFrame>("Lobby", "FinishFrame");
}

void UIFinishFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlResult = UIBind::Controller(*this, "ctrlResult");
    ctrlCoinState = UIBind::Controller(*this, "ctrlCoinState");
    ctrlReward = UIBind::Controller(*this, "ctrlReward");
    btnAgain = UIBind::Child<uikit::GButton>(*this, "btnAgain");
    lblLose = UIBind::Child<uikit::GTextField>(*this, "lblLose");
    skinProcessCom = UIBind::Child<UIShapeSkinProcessFrame>(*this, "skinProcessCom");
    coinRateCom = UIBind::Child<UIFinishCoinRateCom>(*this, "coinRateCom");
    // This child holds the skin and coin buttons, so a caller goes through finishGetCom to reach
    // them, for example finishGetCom->btnGetCoin.
    finishGetCom = UIBind::Child<UIFinishGetCom>(*this, "finishGetCom");
    coinInfo = UIBind::Child<UIFinishCoinInfoCom>(*this, "coinInfo");
    lblSkinProcess = UIBind::Child<uikit::GTextField>(*this, "lblSkinProcess");
    tFadeIn = UIBind::Transition(*this, "tFadeIn");
    tCoinScale1 = UIBind::Transition(*this, "tCoinScale1");
    tCoinScale2 = UIBind::Transition(*this, "tCoinScale2");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
