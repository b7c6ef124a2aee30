#pragma once
// The race scene's panel that hosts the advertising set-up frame, unseen: the frame is
// built from the "Lobby" package as soon as that package is there (the preload window
// loads it before the race scene) and goes with the scene. A race scene loaded without
// the package (the simulator, a bare race) builds none and starts no ads.
#include <memory>

#include "engine/scene/Component.h"

class UIGameLobbyFrame;

class GameLobbyPanel : public eng::Component {
public:
    GameLobbyPanel();
    ~GameLobbyPanel() override;

    UIGameLobbyFrame* Frame() const { return _frame.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TryBuild();

    std::unique_ptr<UIGameLobbyFrame> _frame;
};
