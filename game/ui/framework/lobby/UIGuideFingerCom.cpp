/*
 * Creates the Lobby guide finger and binds its click transition, ready for UIChangeShapeBtn, which
 * embeds it as guideFinger.
 */
#include "game/ui/framework/lobby/UIGuideFingerCom.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/Transition.h"

UIGuideFingerCom::UIGuideFingerCom() = default;

UIGuideFingerCom::~UIGuideFingerCom() = default;

std::unique_ptr<UIGuideFingerCom> UIGuideFingerCom::CreateInstance() {
    return UIBind::Create<UIGuideFingerCom>("Lobby", "GuideFingerCom");
}

void UIGuideFingerCom::OnConstruct() {
    uikit::GComponent::OnConstruct();
    tClick = UIBind::Transition(*this, "tClick");
    // The proxy receives this component itself, separately from the proxy of a parent that embeds
    // it.
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
