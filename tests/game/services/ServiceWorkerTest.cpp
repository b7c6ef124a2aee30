/*
 * Checks that work handed to a ServiceWorker runs on another thread while its answer is queued for
 * the main thread. Other cases destroy a worker with a wait and an answer outstanding, and run
 * work that throws. Answers come through only when the main queue is drained, so each test pumps
 * or drains it before looking at the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "game/services/ServiceWorker.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using ServiceWorkerTest = test::ServicesFixture;

TEST_F(ServiceWorkerTest, TheWorkRunsOffTheMainThreadAndTheAnswerOnItAfterTheDelay) {
    ServiceWorker worker;
    const auto main = std::this_thread::get_id();
    std::thread::id workedOn, answeredOn;
    std::optional<int> answer;
    const auto start = std::chrono::steady_clock::now();
    worker.Run<int>(
        0.05,
        [&] {
            workedOn = std::this_thread::get_id();
            return 7;
        },
        [&](int v) {
            answeredOn = std::this_thread::get_id();
            answer = v;
        });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    // Measured on the real clock, since the fixture's game clock is virtual; 50 ms is the 0.05 s
    // asked for above.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(*answer, 7);
    EXPECT_NE(workedOn, main);
    EXPECT_EQ(answeredOn, main);
}

TEST_F(ServiceWorkerTest, AWorkerThatGoesCutsItsWaitsAndDropsItsQueuedAnswers) {
    bool answered = false;
    // Atomic because the worker thread sets it while the main thread polls it.
    std::atomic<bool> worked{false};
    auto worker = std::make_unique<ServiceWorker>();
    worker->After(3600, [&] { answered = true; });
    worker->Run<int>(
        0,
        [&] {
            worked = true;
            return 1;
        },
        [&](int) { answered = true; });
    while (!worked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    worker.reset(); // an hour's wait ends at once
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The work has run, so its answer may already be in the main queue; draining after the worker
    // is gone shows that it is dropped there too.
    eng::Dispatcher::Main().Drain();
    EXPECT_FALSE(answered);
}

TEST_F(ServiceWorkerTest, WorkThatThrowsIsLoggedOnTheMainThread) {
    ServiceWorker worker;
    test::LogCapture log;
    worker.Run<int>(
        0, []() -> int { throw std::runtime_error("disk gone"); }, [](int) {});
    ASSERT_TRUE(PumpUntil([&] { return log.Has("@ServiceWorker disk gone", eng::LogLevel::Error); }));
}

} // namespace
