/*
 * Advances the virtual clock by one fixed frame length and then runs the loop once, so the frame
 * reads the new time. Input queued between steps is delivered at the start of the next one.
 */
#include "engine/loop/HeadlessRunner.h"

#include <cmath>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/platform/Input.h"

namespace eng {

HeadlessRunner::HeadlessRunner(FrameLoop& loop)
    : _loop(loop), _frameSeconds(1.0 / (loop.TargetFrameRate() > 0 ? loop.TargetFrameRate()
                                                                   : FrameLoop::kDefaultFrameRate)) {
    if (!Clock::Main().Virtual()) Clock::Main().SetSource(std::make_shared<VirtualTimeSource>());
}

void HeadlessRunner::Step() {
    // Looked up each frame: a test may have given the clock a new source meanwhile.
    if (VirtualTimeSource* source = Clock::Main().Virtual()) source->Advance(_frameSeconds);
    _loop.RunFrame();
    ++_framesRun;
}

void HeadlessRunner::RunSeconds(double seconds) {
    // Rounded to the nearest whole frame: at 45 frames a second, 1 s runs 45 frames and 0.01 s
    // runs none.
    RunFrames(static_cast<int>(std::llround(seconds / _frameSeconds)));
}

void HeadlessRunner::QueueInput(HeadlessPlatform::InputEvent event) {
    if (auto* headless = dynamic_cast<HeadlessPlatform*>(&_loop.GetPlatform())) headless->QueueInput(std::move(event));
    else event(Input::Main());
}

void HeadlessRunner::Click(glm::vec2 pixels) {
    QueueInput([pixels](Input& input) { input.MousePressed(0, pixels); });
    Step();
    // Queued only after the first Step; queued together, press and release would arrive in the
    // same frame.
    QueueInput([pixels](Input& input) { input.MouseReleased(0, pixels); });
    Step();
}

} // namespace eng
