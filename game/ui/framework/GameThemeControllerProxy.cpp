/*
 * Caches a component's "ctrlTheme" controller and looks it up again on each theme change or ad
 * import link update. The subscriptions last from construction until Dispose, which the destructor
 * also calls.
 */
#include "game/ui/framework/GameThemeControllerProxy.h"

#include "game/app/Message.h"
#include "game/app/ModelBase.h"
#include "game/app/ModelEvents.h"
#include "game/app/MsgType.h"
#include "uikit/GComponent.h"

GameThemeControllerProxy::GameThemeControllerProxy(uikit::GComponent* component, ModelBase* charModel)
    : _component(component), _charModel(charModel) {
    Refresh();
    const Listener listener = Listener::Bind(this, &GameThemeControllerProxy::OnEvent);
    // Dispose uses this plain pointer again to unsubscribe, so the model has to stay alive until
    // then.
    if (_charModel) _charModel->AddListener(CharEvent::GAME_THEME_CHANGE, listener);
    Message::AddListener(MsgType::THIRD_AD_IMPORT_LINK_UPDATE, listener);
    _subscribed = true;
}

GameThemeControllerProxy::~GameThemeControllerProxy() { Dispose(); }

void GameThemeControllerProxy::OnEvent(const std::any&) { Refresh(); }

void GameThemeControllerProxy::Refresh() {
    _ctrlTheme = _component ? _component->GetController("ctrlTheme") : nullptr;
}

void GameThemeControllerProxy::Dispose() {
    // The flag lets the destructor follow an explicit Dispose without removing the listeners
    // twice.
    if (_subscribed) {
        const Listener listener = Listener::Bind(this, &GameThemeControllerProxy::OnEvent);
        if (_charModel) _charModel->RemoveListener(CharEvent::GAME_THEME_CHANGE, listener);
        Message::RemoveListener(MsgType::THIRD_AD_IMPORT_LINK_UPDATE, listener);
        _subscribed = false;
    }
    // With the component cleared, a later Refresh yields a null controller.
    _component = nullptr;
    _ctrlTheme = nullptr;
}
