/*
 * A scene component guarding one static pointer: Awake claims it and OnDestroy gives it up, while
 * Enqueue posts straight to the engine's main queue and needs no instance.
 */
#include "game/services/MainThreadDispatcher.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

MainThreadDispatcher* MainThreadDispatcher::_inst = nullptr;

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (!_inst)
        eng::Log::Error(
            "@MainThreadDispatcher asked for before it exists: the first scene has no dispatcher");
    return _inst;
}

void MainThreadDispatcher::Enqueue(std::function<void()> work) {
    eng::Dispatcher::Main().Post(std::move(work));
}

void MainThreadDispatcher::Awake() {
    if (_inst && _inst != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    _inst = this;
    eng::DontDestroyOnLoad(GetGameObject());
}

void MainThreadDispatcher::OnDestroy() {
    // A duplicate that Awake destroyed ends up here too; the comparison keeps it from clearing the
    // survivor's pointer.
    if (_inst == this) _inst = nullptr;
}
