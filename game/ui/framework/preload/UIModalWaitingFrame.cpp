/*
 * Creates the modal waiting frame from the Preload package and binds two graphs and a transition
 * by name.
 */
#include "game/ui/framework/preload/UIModalWaitingFrame.h"

#include "game/ui/framework/GameThemeControllerProxy.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GGraph.h"
#include "uikit/Transition.h"

UIModalWaitingFrame::UIModalWaitingFrame() = default;

UIModalWaitingFrame::~UIModalWaitingFrame() = default;

std::unique_ptr<UIModalWaitingFrame> UIModalWaitingFrame::CreateInstance() {
    return UIBind::Create<UIModalWaitingFrame>("Preload", "ModalWaitingFrame");
}

void UIModalWaitingFrame::OnConstruct() {
    uikit::GComponent::OnConstruct();
    imgTop = UIBind::Child<uikit::GGraph>(*this, "imgTop");
    imgBottom = UIBind::Child<uikit::GGraph>(*this, "imgBottom");
    // The transition is looked up but not started, so the code showing the frame has to play it.
    tShow = UIBind::Transition(*this, "tShow");
    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);
}
