#pragma once
// Implemented by components that take the events of the animator on their object.
#include <string_view>

namespace eng {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view function, int intParameter) = 0;
};

} // namespace eng
