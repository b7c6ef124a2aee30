#pragma once
// The persistent frame component: advances the timer service once per frame with the
// scaled step, so delays freeze with the game while screens keep running.
#include <thread>

#include "engine/scene/Component.h"

class Core : public eng::Component {
public:
    // The one instance, created on its own persistent object on first use.
    static Core& inst();
    // The thread that made the frame component: the game's main thread.
    static inline std::thread::id mainThreadID{};
    // True on the main thread; before there is a Core, no thread is.
    static bool IsMainThread() { return std::this_thread::get_id() == mainThreadID; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Core* _inst;
};
