/*
 * Turns polled touch or mouse state into the three touch callbacks, once per Update. _useTouch
 * picks the source, and a touch build ignores the mouse. The shared instance is created on demand
 * by inst() and forgotten again in OnDestroy.
 */
#include "game/camera/InputManager.h"

#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

eng::Handle<InputManager> InputManager::_inst;
#ifdef __ANDROID__
bool InputManager::_useTouch = true;
#else
bool InputManager::_useTouch = false;
#endif

InputManager& InputManager::inst() {
    if (!_inst) {
        auto* go = eng::GameObject::Create("InputManager");
        eng::DontDestroyOnLoad(go);
        _inst = go->AddComponent<InputManager>();
    }
    return *_inst.Get();
}

void InputManager::Update() {
    const eng::Input& input = eng::Input::Main();
    if (_useTouch) {
        if (input.TouchCount() == 0) return;
        const eng::Touch& touch = input.GetTouch();
        switch (touch.phase) {
        case eng::TouchPhase::Began: Call(onTouchBegin, touch.position); break;
        case eng::TouchPhase::Moved: Call(onTouchMove, touch.position); break;
        case eng::TouchPhase::Ended:
        // A cancelled touch ends like a lifted one, so a listener that saw the begin also gets an
        // end.
        case eng::TouchPhase::Canceled: Call(onTouchEnd, touch.position); break;
        case eng::TouchPhase::Stationary: break;
        }
        return;
    }
    const glm::vec2 at = input.MousePosition();
    if (input.GetMouseButtonDown(0)) Call(onTouchBegin, at);
    if (input.GetMouseButton(0)) Call(onTouchMove, at);
    if (input.GetMouseButtonUp(0)) Call(onTouchEnd, at);
}

void InputManager::OnDestroy() {
    // Another instance's destruction must not clear the registered one.
    if (_inst.Get() == this) _inst = nullptr;
}
