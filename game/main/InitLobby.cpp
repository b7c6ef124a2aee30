/*
 * Listens for the end of the preload from Start until OnDestroy and answers by making whichever
 * banner frames are set visible.
 */
#include "game/main/InitLobby.h"

#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/ui/framework/lobby/UIFakeBannerFrame.h"
#include "game/ui/framework/preload/UIFullBannerRootFrame.h"

void InitLobby::Start() {
    Message::AddListener(MsgType::PRELOAD_FINISH, Listener::Bind(this, &InitLobby::OnPreloadFinish));
    _subscribed = true;
}

void InitLobby::OnDestroy() {
    // When the object goes before its Start has run, there is no listener to remove.
    if (_subscribed)
        Message::RemoveListener(MsgType::PRELOAD_FINISH, Listener::Bind(this, &InitLobby::OnPreloadFinish));
    _subscribed = false;
}

void InitLobby::OnPreloadFinish(const std::any&) {
    _preloadFinished = true;
    if (fakeBannerFrame) fakeBannerFrame->SetVisible(true);
    if (fullBannerRootFrame) fullBannerRootFrame->SetVisible(true);
}
