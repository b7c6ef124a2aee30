#pragma once
// The main-thread dispatcher of the first scene: any thread hands it work, which runs on
// the main thread during the next frame, in order (the frame loop drains the engine's
// queue once per frame; the queue's lock is the only one in the game). One instance on an
// object kept across scene loads; a later one destroys its own object. The services are
// given its queue when they start, so it has to be there by then.
#include <functional>

#include "engine/scene/Component.h"

class MainThreadDispatcher : public eng::Component {
public:
    // The one live instance; asking before there is one is logged as an error.
    static MainThreadDispatcher* Instance();
    static bool Exists() { return _inst != nullptr; }

    // From any thread.
    static void Enqueue(std::function<void()> work);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static MainThreadDispatcher* _inst;
};
