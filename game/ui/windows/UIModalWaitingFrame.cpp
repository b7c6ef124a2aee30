/*
 * Closes the toolkit's waiting pane in answer to a race start, a change to one of two named
 * scenes, or the end of the start effect. All of them go through CloseModalWait, which puts the
 * work off to a ticker callback, and the destructor takes off whatever listeners and tick remain.
 */
#include "game/ui/windows/UIModalWaitingFrame.h"

#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/ui/framework/UIBind.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/Ticker.h"
#include "uikit/Transition.h"

std::unique_ptr<UIModalWaitingFrame> UIModalWaitingFrame::CreateInstance() {
    return UIBind::Create<UIModalWaitingFrame>("Preload", "ModalWaitingFrame");
}

UIModalWaitingFrame::UIModalWaitingFrame() = default;

UIModalWaitingFrame::~UIModalWaitingFrame() {
    Unsubscribe();
    // A pending tick captures this object, so it must not outlive it.
    if (_closeTick) uikit::Ticker::Remove(_closeTick);
}

void UIModalWaitingFrame::OnConstruct() {
    UIModalWaitingFrameBase::OnConstruct();
    // Only the vertical scale is set back to 1; the horizontal one is kept.
    for (uikit::GGraph* cover : {imgTop, imgBottom})
        if (cover) cover->SetScale(cover->Scale().x, 1);
    Message::AddListener(MsgType::GAME_START, Listener::Bind(this, &UIModalWaitingFrame::OnGameStart));
    _sceneListener = eng::SceneManager::Main().AddActiveSceneChangedListener(
        [this](const std::string&, const std::string& next) { OnActiveSceneChanged(next); });
    _subscribed = true;
}

void UIModalWaitingFrame::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    Message::RemoveListener(MsgType::GAME_START, Listener::Bind(this, &UIModalWaitingFrame::OnGameStart));
    eng::SceneManager::Main().RemoveActiveSceneChangedListener(_sceneListener);
}

void UIModalWaitingFrame::OnGameStart(const std::any&) {
    CloseModalWait();
}

void UIModalWaitingFrame::OnActiveSceneChanged(const std::string& next) {
    if (next == "Preload" || next == "Demo") CloseModalWait();
}

void UIModalWaitingFrame::PlayStartEffect() {
    if (tShow) tShow->Play([this] { CloseModalWait(); });
    else CloseModalWait();
}

void UIModalWaitingFrame::CloseModalWait() {
    // One pending tick is enough: a scene change and a race start close together lead to a single
    // close.
    if (_closeTick) return;
    _closeTick = uikit::Ticker::Add([this](float) {
        uikit::Ticker::Remove(_closeTick);
        // Cleared before the close, since closing the pane can destroy this object and its members
        // with it.
        _closeTick = 0;
        uikit::GRoot& root = uikit::GRoot::Inst();
        if (root.ModalWaiting()) root.CloseModalWait();
    });
}
