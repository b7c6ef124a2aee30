#pragma once
// Drives a frame loop on the virtual clock: each frame advances it by one frame of the
// loop's target rate (1/45 s by default). Tests and the race simulator run frames with it.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessPlatform.h"

namespace eng {

class HeadlessRunner {
public:
    // Puts the main clock on a virtual source if it runs on real time.
    explicit HeadlessRunner(FrameLoop& loop);

    // Seconds of virtual time per frame; 1 / target frame rate unless set.
    double FrameSeconds() const { return _frameSeconds; }
    void SetFrameSeconds(double seconds) { _frameSeconds = seconds > 0 ? seconds : _frameSeconds; }

    void Step();
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    void RunSeconds(double seconds);
    // Runs frames until `done()` holds (checked before each frame) or maxFrames have run;
    // true when it held.
    template <class Predicate> bool RunUntil(Predicate&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return static_cast<bool>(done());
    }

    // Input for the next frame, as the platform's events would bring it (at once when the
    // loop has a window).
    void QueueInput(HeadlessPlatform::InputEvent event);
    // A left click at a point in pixels: pressed in one frame, released in the next.
    void Click(glm::vec2 pixels);

    uint64_t FramesRun() const { return _framesRun; }
    FrameLoop& Loop() { return _loop; }

private:
    FrameLoop& _loop;
    double _frameSeconds;
    uint64_t _framesRun = 0;
};

} // namespace eng
