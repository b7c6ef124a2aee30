#pragma once
// Drives everything in the toolkit that moves with time (tweens, transitions) on the
// unscaled frame step, so screens keep animating while the race is frozen.
#include <functional>
#include <vector>

namespace eng {
class FrameLoop;
}

namespace uikit {

class Ticker {
public:
    using Tick = std::function<void(float unscaledDeltaTime)>;

    // Hooks Advance into the frame loop; returns the hook id (for RemoveFrameHook).
    static int Install(eng::FrameLoop& loop);
    // Returns an id for Remove. A tick added while ticking first runs on the next Advance.
    static int Add(Tick tick);
    static void Remove(int id);
    // Tweens first, then the ticks in the order they were added.
    static void Advance(float unscaledDeltaTime);
    static size_t Count();

private:
    struct Entry {
        int id;
        Tick tick;
    };
    static std::vector<Entry>& Entries();
};

} // namespace uikit
