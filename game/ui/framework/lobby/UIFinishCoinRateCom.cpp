/*
 * Creates the Lobby coin-rate component and binds its arrow image and two transitions, so that
 * UIFinishFrame can drive them through its coinRateCom child.
 */
#include "game/ui/framework/lobby/UIFinishCoinRateCom.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GImage.h"
#include "uikit/Transition.h"

UIFinishCoinRateCom::UIFinishCoinRateCom() = default;

UIFinishCoinRateCom::~UIFinishCoinRateCom() = default;

std::unique_ptr<UIFinishCoinRateCom> UIFinishCoinRateCom::CreateInstance() {
    return UIBind::Create<UIFinishCoinRateCom>("Lobby", "FinishCoinRateCom");
}

void UIFinishCoinRateCom::OnConstruct() {
    uikit::GComponent::OnConstruct();
    arrow = UIBind::Child<uikit::GImage>(*this, "arrow");
    // The two transitions are looked up separately, so each can be played or stopped without the
    // other.
    tTurn = UIBind::Transition(*this, "tTurn");
    tScaleMax = UIBind::Transition(*this, "tScaleMax");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
