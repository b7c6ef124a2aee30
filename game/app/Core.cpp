/*
 * Keeps one frame component alive across scenes and feeds the main clock's step to TimeManager.
 */
#include "game/app/Core.h"

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/TimeManager.h"

Core* Core::_inst = nullptr;

Core& Core::inst() {
    if (!_inst) {
        // Awake sets _inst, so it has to have run by the time AddComponent returns.
        eng::GameObject::Create("Core")->AddComponent<Core>();
    }
    return *_inst;
}

void Core::Awake() {
    // Later duplicates (a second scene carrying one) give way to the first.
    if (_inst && _inst != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    _inst = this;
    eng::DontDestroyOnLoad(GetGameObject());
    mainThreadID = std::this_thread::get_id();
}

void Core::Update() { TimeManager::Update(eng::Clock::Main().DeltaTime()); }

void Core::OnDestroy() {
    // A discarded duplicate is destroyed too and must not clear the pointer to the surviving
    // instance.
    if (_inst == this) _inst = nullptr;
}
