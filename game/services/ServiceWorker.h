#pragma once
// The slow half of a local stand-in for a vendor client: it waits real time and does its
// work on a thread of its own, as the vendor's client would, then hands the answer to the
// game on the main thread through the main-thread dispatcher. Destroying the worker (its
// service going with the process reset) cuts the waits short, joins the threads and drops
// answers still queued, so nothing reaches a service that has gone.
//
//     _worker.Run<Answer>(delay, [file] { return Read(file); },   // worker thread
//                         [this](Answer a) { Apply(a); });       // main thread, later frame
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ServiceWorker {
public:
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // After `delaySeconds` of real time `work` runs on a worker thread, and `answer` then
    // gets its result on the main thread. `work` must touch nothing the main thread uses.
    template <typename R>
    void Run(double delaySeconds, std::function<R()> work, std::function<void(R)> answer) {
        Start(delaySeconds, [work = std::move(work), answer = std::move(answer)]() -> std::function<void()> {
            return [result = work(), answer]() mutable { answer(std::move(result)); };
        });
    }
    // The wait alone: `answer` runs on the main thread after `delaySeconds` of real time.
    void After(double delaySeconds, std::function<void()> answer);

private:
    using Job = std::function<std::function<void()>()>;
    void Start(double delaySeconds, Job job);

    struct Stop {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopping = false;
    };
    std::shared_ptr<Stop> _stop = std::make_shared<Stop>();
    // Answers queued on the dispatcher hold it weakly: gone with the worker, they do nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    std::vector<std::thread> _threads;
};
