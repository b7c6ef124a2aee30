#include "engine/loop/HeadlessPlatform.h"

#include "engine/platform/Input.h"

namespace eng {

void HeadlessPlatform::PumpEvents(FrameLoop& /*loop*/) {
    Input& input = Input::Main();
    input.BeginFrame();
    // An event may queue the next frame's input.
    std::vector<InputEvent> events;
    events.swap(_queued);
    for (auto& event : events) event(input);
}

} // namespace eng
