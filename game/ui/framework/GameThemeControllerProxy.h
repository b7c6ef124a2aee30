#pragma once
// The theme hook every bound component makes for itself: refreshes on a theme change and
// on an ad-link update. The game has one look, so a refresh only finds "ctrlTheme".
#include "game/app/ListenerTable.h"

namespace uikit {
class Controller;
class GComponent;
}
class ModelBase;

class GameThemeControllerProxy {
public:
    // `charModel`: the model that sends GAME_THEME_CHANGE; none in this game yet.
    explicit GameThemeControllerProxy(uikit::GComponent* component, ModelBase* charModel = nullptr);
    ~GameThemeControllerProxy();
    GameThemeControllerProxy(const GameThemeControllerProxy&) = delete;
    GameThemeControllerProxy& operator=(const GameThemeControllerProxy&) = delete;

    void Refresh();
    void Dispose();
    uikit::Controller* ThemeController() const { return _ctrlTheme; }

private:
    void OnEvent(const std::any& payload);

    uikit::GComponent* _component;
    ModelBase* _charModel;
    uikit::Controller* _ctrlTheme = nullptr;
    bool _subscribed = false;
};
