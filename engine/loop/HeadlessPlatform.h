#pragma once
// No window, no events, no rendering, no waiting: tests, CI and the race simulator.
#include "engine/loop/Platform.h"

namespace eng {

class HeadlessPlatform final : public Platform {
public:
    void PumpEvents(FrameLoop& /*loop*/) override {}
    bool IsHeadless() const override { return true; }
};

} // namespace eng
