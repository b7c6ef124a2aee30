#pragma once
// Work handed to the main thread from other threads (vendor callbacks, async loads).
// The frame loop drains it once per frame; the queue has the only lock in the game.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class Dispatcher {
public:
    static Dispatcher& Main();

    void Post(std::function<void()> work);
    // Runs what was queued before this call; work posted while draining waits a frame.
    void Drain();
    size_t Pending() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

} // namespace eng
