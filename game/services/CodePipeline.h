#pragma once
// A frame-budgeted work queue offered to the ad layer: callees pushed from anywhere on the
// main thread run first in, first out, as many each frame as fit in PROCESS_DUR_SEC of wall
// time. Nothing runs before Init; the layer of this build pushes nothing. Main thread only.
#include <deque>
#include <functional>

class CodePipeline {
public:
    static constexpr double PROCESS_DUR_SEC = 0.016;

    static void Push4Invoke(std::function<void()> callee);
    // Starts the per-frame drain.
    static void Init();
    // One frame's share of the queue; the persistent ad component calls it every frame.
    static void Update();
    static size_t Pending();
    static void ResetInstance();
};
