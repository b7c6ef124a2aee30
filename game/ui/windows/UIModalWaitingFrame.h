#pragma once
// The pane the toolkit shows over everything while the interface restarts. It takes itself
// away once a scene of the game is active again, or a race starts. It is made when the pane
// is shown and goes with it, so it listens for its whole life.
#include <any>
#include <memory>
#include <string>

#include "game/ui/framework/preload/UIModalWaitingFrameBase.h"

class UIModalWaitingFrame : public UIModalWaitingFrameBase {
public:
    static std::unique_ptr<UIModalWaitingFrame> CreateInstance();

    UIModalWaitingFrame();
    ~UIModalWaitingFrame() override;

    // The start effect: plays "tShow", then takes the pane away. Nothing starts it.
    void PlayStartEffect();

protected:
    void OnConstruct() override;

private:
    void OnGameStart(const std::any& payload);
    void OnActiveSceneChanged(const std::string& next);
    // Later, not now: the pane would be freed under the notice that is being delivered.
    void CloseModalWait();
    void Unsubscribe();

    int _sceneListener = 0;
    int _closeTick = 0;
    bool _subscribed = false;
};
