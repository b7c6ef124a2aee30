#pragma once
// No window, no rendering, no waiting: tests, CI and the race simulator. Input still begins
// every frame as a window's does, and input queued for it arrives at the top of the next
// frame, the way a window's events would.
#include <functional>
#include <string>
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
    // No desktop handler: links go to the handler set here (tests), or open nothing.
    bool OpenURL(const std::string& url) override { return _urlHandler && _urlHandler(url); }
    void SetUrlHandler(std::function<bool(const std::string&)> handler) { _urlHandler = std::move(handler); }

private:
    std::vector<InputEvent> _queued;
    std::function<bool(const std::string&)> _urlHandler;
};

} // namespace eng
