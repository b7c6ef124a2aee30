/*
 * Creates the Lobby component that groups the finish screen's skin and coin buttons, binding its
 * state controller, four buttons and one transition before the theme proxy is attached.
 */
#include "game/ui/framework/lobby/UIFinishGetCom.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/lobby/UIFinishVideoAdBtn.h"
#include "game/ui/framework/lobby/UIShapeSkinGetBtn.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/Transition.h"

UIFinishGetCom::UIFinishGetCom() = default;

UIFinishGetCom::~UIFinishGetCom() = default;

std::unique_ptr<UIFinishGetCom> UIFinishGetCom::CreateInstance() {
    return UIBind::Create<UIFinishGetCom>("Lobby", "FinishGetCom");
}

void UIFinishGetCom::OnConstruct() {
    uikit::GComponent::OnConstruct();
    ctrlGetState = UIBind::Controller(*this, "ctrlGetState");
    btnGetSkin = UIBind::Child<UIShapeSkinGetBtn>(*this, "btnGetSkin");
    btnLoseSkin = UIBind::Child<uikit::GButton>(*this, "btnLoseSkin");
    // Bound to its own class and not plain GButton because it carries a coin label, reached as
    // btnVideoCoin->lblCoin.
    btnVideoCoin = UIBind::Child<UIFinishVideoAdBtn>(*this, "btnVideoCoin");
    btnGetCoin = UIBind::Child<uikit::GButton>(*this, "btnGetCoin");
    tScaleMax = UIBind::Transition(*this, "tScaleMax");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
