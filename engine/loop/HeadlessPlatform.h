#pragma once
// No window, no rendering, no waiting: tests, CI and the race simulator. Input still begins
// every frame as a window's does, and input queued for it arrives at the top of the next
// frame, the way a window's events would.
#include <functional>
#include <vector>

#include "engine/loop/Platform.h"

namespace eng {

class Input;

class HeadlessPlatform final : public Platform {
public:
    using InputEvent = std::function<void(Input&)>;

    // Given to Input::Main() in the next PumpEvents, after its one-frame flags clear.
    void QueueInput(InputEvent event) { _queued.push_back(std::move(event)); }
    void PumpEvents(FrameLoop& loop) override;
    bool IsHeadless() const override { return true; }

private:
    std::vector<InputEvent> _queued;
};

} // namespace eng
