/*
 * Gives each job a thread that waits, runs the job and posts the closure it returns to the
 * main-thread dispatcher. The threads share the stop state, not the worker itself.
 */
#include "game/services/ServiceWorker.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"

ServiceWorker::ServiceWorker() {
    // Made here, on the main thread, before any worker thread reaches for it.
    eng::Dispatcher::Main();
}

ServiceWorker::~ServiceWorker() {
    {
        // Set under the mutex, so a thread that has just tested the flag and is about to sleep
        // cannot miss the wake-up.
        std::lock_guard lock(_stop->mutex);
        _stop->stopping = true;
    }
    _stop->wake.notify_all();
    // A job already past its wait is not interrupted; the join lasts until it ends.
    for (auto& t : _threads) t.join();
}

void ServiceWorker::After(double delaySeconds, std::function<void()> answer) {
    // The job returns the answer uncalled, so none of it runs on the worker thread.
    Start(delaySeconds, [answer = std::move(answer)] { return answer; });
}

void ServiceWorker::Start(double delaySeconds, Job job) {
    std::weak_ptr<char> alive = _alive;
    _threads.emplace_back([stop = _stop, alive, delaySeconds, job = std::move(job)] {
        {
            std::unique_lock lock(stop->mutex);
            // Negative and NaN delays become zero.
            const auto wait = std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0.0);
            if (stop->wake.wait_for(lock, wait, [&] { return stop->stopping; })) return;
        }
        std::function<void()> deliver;
        try {
            deliver = job();
        } catch (const std::exception& e) {
            // Logged on the main thread, where the log's receivers expect to be called.
            deliver = [what = std::string(e.what())] { eng::Log::Error("@ServiceWorker " + what); };
        }
        eng::Dispatcher::Main().Post([alive, deliver = std::move(deliver)] {
            if (!alive.expired()) deliver();
        });
    });
}
