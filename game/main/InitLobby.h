#pragma once
// The starter of the race scene: once the preload window has finished (PRELOAD_FINISH) it
// shows the banner frames it was given. This game gives it none, so it shows nothing; the
// frames stay for a build that places a banner over the race.
#include <any>

#include "engine/scene/Component.h"

class UIFakeBannerFrame;
class UIFullBannerRootFrame;

class InitLobby : public eng::Component {
public:
    // Not owned; null when the scene has no such frame.
    UIFakeBannerFrame* fakeBannerFrame = nullptr;
    UIFullBannerRootFrame* fullBannerRootFrame = nullptr;

    // PRELOAD_FINISH was heard.
    bool PreloadFinished() const { return _preloadFinished; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPreloadFinish(const std::any& payload);

    bool _subscribed = false;
    bool _preloadFinished = false;
};
