/*
 * Collects callables from any thread under a mutex and runs them in posting order on the thread
 * that calls Drain.
 */
#include "engine/core/Dispatcher.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace eng {

Dispatcher& Dispatcher::Main() {
    static Dispatcher dispatcher;
    static const bool registered = (ProcessReset::Register([] { Main().Clear(); }), true);
    (void)registered;
    return dispatcher;
}

void Dispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

void Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // Work runs outside the lock, so it may call Post without deadlock; what it posts lands in
        // the emptied queue for the next Drain.
        batch.swap(_queue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(std::string("@Dispatcher->Drain ") + e.what());
        }
    }
}

size_t Dispatcher::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void Dispatcher::Clear() {
    std::lock_guard lock(_mutex);
    _queue.clear();
}

} // namespace eng
