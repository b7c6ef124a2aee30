#pragma once
// Relays the first touch (the left mouse button on desktop builds) as begin, move and end
// callbacks with the screen position in pixels. Lives on its own persistent object, made
// on the first read of inst().
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class InputManager : public eng::Component {
public:
    using TouchCallback = std::function<void(glm::vec2)>;

    static InputManager& inst();
    // Tests and a mobile build follow touch 0 instead of the mouse.
    static void SetUseTouch(bool useTouch) { _useTouch = useTouch; }

    TouchCallback onTouchBegin;
    TouchCallback onTouchMove;
    TouchCallback onTouchEnd;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void Call(const TouchCallback& callback, glm::vec2 position) {
        if (callback) callback(position);
    }

    static eng::Handle<InputManager> _inst;
    static bool _useTouch;
};
