/*
 * Pins down when timers fire, in what order, and how they are removed. The manager is driven
 * through static calls that share one set of timers, so the fixture resets it around each test and
 * Update is called by hand with chosen steps. Callbacks mostly bump a Counter, whose total shows
 * how many calls a series of steps produced. Several tests change the timer set from inside a
 * callback, which is where the order of work in Update matters.
 */
#include "game/app/TimeManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

struct Counter {
    void Tick() { ++ticks; }
    // Does the same as Tick, so that two callbacks can share an object and differ in the method
    // alone.
    void Other() { ++ticks; }
    int ticks = 0;
};

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TimeManager::ResetInstance(); }
    void TearDown() override { TimeManager::ResetInstance(); }

    // Feeds the steps one Update each and returns how often `counter` ticked after each.
    static std::vector<int> Run(const Counter& counter, const std::vector<float>& steps) {
        std::vector<int> seen;
        for (float step : steps) {
            TimeManager::Update(step);
            seen.push_back(counter.ticks);
        }
        return seen;
    }
    Counter counter;
    // Builds a new callback on each call; removal by callback therefore has to match on object and
    // method, not on one particular callback value.
    TimerCallback Tick() { return TimerCallback::Bind(&counter, &Counter::Tick); }
};

TEST_F(TimeManagerTest, FiringFollowsCarryOverAndAtMostOncePerUpdate) {
    struct Case {
        const char* name;
        float interval;
        int repeatCount;
        std::vector<float> steps;
        // Running totals, one for each step, not the calls made in that step.
        std::vector<int> ticks;
        bool alive;
    };
    // In the overshoot case 1.5 fires and leaves 0.5, 0.4 brings it to 0.9, and 0.1 reaches 1.0
    // and fires again. In the huge step case 2.5 fires once and the rest is cut to 1.0, so 0.01
    // fires and 0.5 does not; without the cut the last step would fire a third time.
    const std::vector<Case> cases = {
        {"one-shot fires on the second step, once", 0.5f, 1, {0.3f, 0.3f, 0.3f}, {0, 1, 1}, false},
        {"overshoot carries over", 1.0f, 0, {1.5f, 0.4f, 0.1f}, {1, 1, 2}, true},
        {"huge step fires once, then clamps to fire next step",
         1.0f,
         0,
         {2.5f, 0.01f, 0.5f},
         {1, 2, 2},
         true},
        {"zero step freezes", 0.5f, 1, {0.0f, 0.0f, 0.4f}, {0, 0, 0}, true},
        {"a count of three fires three times", 0.1f, 3, {0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 3}, false},
        {"negative count repeats forever", 0.1f, -1, {0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeating timers of the previous case are still alive and would add their ticks to this
        // one.
        TimeManager::ResetInstance();
        counter.ticks = 0;
        const uint32_t id = TimeManager::Add(c.interval, Tick(), c.repeatCount);
        EXPECT_EQ(Run(counter, c.steps), c.ticks);
        // A timer whose count is used up can no longer be found by its id.
        EXPECT_EQ(TimeManager::Find(id) != nullptr, c.alive);
    }
}

TEST_F(TimeManagerTest, BoolOverloadLoopsOrFiresOnce) {
    Counter once;
    TimeManager::Add(0.1f, TimerCallback::Bind(&counter, &Counter::Tick), true);
    TimeManager::Add(0.1f, TimerCallback::Bind(&once, &Counter::Tick), false);
    for (int i = 0; i < 3; ++i) TimeManager::Update(0.1f);
    EXPECT_EQ(counter.ticks, 3);
    EXPECT_EQ(once.ticks, 1);
    // The one-shot has left the list; the looping timer remains.
    EXPECT_EQ(TimeManager::Count(), 1);
}

TEST_F(TimeManagerTest, PlayingTimeSumsNonZeroSteps) {
    TimeManager::Update(0.25f);
    TimeManager::Update(0.0f);
    TimeManager::Update(0.5f);
    EXPECT_FLOAT_EQ(TimeManager::GetPlayingTime(), 0.75f);
}

TEST_F(TimeManagerTest, CallLaterRunsAtTheNextNonZeroStep) {
    TimeManager::CallLater(Tick());
    TimeManager::Update(0.0f);
    EXPECT_EQ(counter.ticks, 0);
    TimeManager::Update(1.0f / 45);
    EXPECT_EQ(counter.ticks, 1);
    EXPECT_EQ(TimeManager::Count(), 0);
}

TEST_F(TimeManagerTest, TimersFireInTheOrderTheyWereAdded) {
    std::string order;
    // All four fall due in the same Update, so the string records the calling order; each lambda
    // copies its own letter.
    for (char name : std::string("abcd"))
        TimeManager::Add(
            0.2f, [&order, name] { order += name; }, 1);
    TimeManager::Update(0.2f);
    EXPECT_EQ(order, "abcd");
}

TEST_F(TimeManagerTest, CallbackRemovingAnotherDueTimerPreventsItsCall) {
    Counter later;
    // Captured by reference because the id exists only after the second Add, yet well before the
    // callback runs.
    uint32_t laterId = 0;
    TimeManager::Add(
        0.5f, [&] { TimeManager::Remove(laterId); }, 1);
    // Repeats, so it would still be counted at the end if the removal had not taken effect.
    laterId = TimeManager::Add(0.5f, TimerCallback::Bind(&later, &Counter::Tick), 0);
    TimeManager::Update(0.5f);
    EXPECT_EQ(later.ticks, 0);
    EXPECT_EQ(TimeManager::Count(), 0);
}

TEST_F(TimeManagerTest, CallbackMayRemoveItselfAndAddTimersForTheNextUpdate) {
    int calls = 0;
    // Captured by reference: the callback reads the id after Add has returned it.
    uint32_t selfId = 0;
    selfId = TimeManager::Add(
        0.1f,
        [&] {
            ++calls;
            TimeManager::Remove(selfId);
            TimeManager::CallLater(Tick());
        },
        0);
    TimeManager::Update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(counter.ticks, 0); // added during the pass: not advanced by it
    // The one-shot added in the first pass fires now, and the timer that removed itself stays
    // silent.
    TimeManager::Update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(counter.ticks, 1);
}

TEST_F(TimeManagerTest, RemoveByCallbackTakesTheLaterOneUnlessAll) {
    Counter other;
    const uint32_t first = TimeManager::Add(1.0f, Tick(), 0);
    const uint32_t second = TimeManager::Add(2.0f, Tick(), 0);
    const uint32_t foreign = TimeManager::Add(1.0f, TimerCallback::Bind(&other, &Counter::Tick), 0);
    const uint32_t otherMethod = TimeManager::Add(1.0f, TimerCallback::Bind(&counter, &Counter::Other), 0);

    // The result is not a plain count of removals: it is 2 here although one timer goes.
    EXPECT_EQ(TimeManager::Remove(Tick(), false), 2);
    EXPECT_NE(TimeManager::Find(first), nullptr);
    EXPECT_EQ(TimeManager::Find(second), nullptr);

    // Gives the callback two timers again, this one and `first`, so that removing all has more
    // than one to find.
    TimeManager::Add(3.0f, Tick(), 0);
    EXPECT_EQ(TimeManager::Remove(Tick(), true), 2);
    EXPECT_EQ(TimeManager::Remove(Tick(), true), 0);
    EXPECT_NE(TimeManager::Find(foreign), nullptr);
    EXPECT_NE(TimeManager::Find(otherMethod), nullptr);
    EXPECT_EQ(TimeManager::Count(), 2);
}

TEST_F(TimeManagerTest, RemoveByTargetTakesOnlyThatOwnersTimers) {
    // Only the addresses of these two are used, as owner tags.
    int owner = 0, stranger = 0;
    TimeManager::Add(1.0f, Tick(), 0, &owner);
    TimeManager::Add(1.0f, Tick(), true, &owner);
    TimeManager::Add(1.0f, Tick(), 0, &stranger);
    TimeManager::Add(1.0f, Tick(), 0);
    TimeManager::Remove(nullptr); // owning nothing is not owning everything
    EXPECT_EQ(TimeManager::Count(), 4);
    TimeManager::Remove(&owner);
    EXPECT_EQ(TimeManager::Count(), 2);
    TimeManager::Remove(&owner);
    // The explicit type selects removal by id; an unknown id changes nothing.
    TimeManager::Remove(uint32_t{999});
    EXPECT_EQ(TimeManager::Count(), 2);
}

TEST_F(TimeManagerTest, ThrowingCallbackIsRemovedAndLoggedWhileOthersRun) {
    test::LogCapture logs;
    // Repeats, so if it stayed after throwing, the second Update would log a second error and the
    // count below would be 2.
    const uint32_t bad = TimeManager::Add(
        0.1f, [] { throw std::runtime_error("broken"); }, 0);
    TimeManager::Add(0.1f, Tick(), 0);
    TimeManager::Update(0.1f);
    TimeManager::Update(0.1f);
    EXPECT_EQ(counter.ticks, 2);
    EXPECT_EQ(TimeManager::Find(bad), nullptr);
    EXPECT_EQ(logs.Count("@TimeManager->Update", eng::LogLevel::Error), 1);
    EXPECT_TRUE(logs.Has("broken", eng::LogLevel::Error));
}

TEST_F(TimeManagerTest, IdsAreNeverReusedAndClearInvokeKeepsCounting) {
    const uint32_t first = TimeManager::Add(1.0f, Tick(), 1);
    EXPECT_EQ(first, 1u);
    TimeManager::Remove(first);
    // CallLater draws its id from the same sequence as Add.
    const uint32_t second = TimeManager::CallLater(Tick());
    EXPECT_GT(second, first);
    // Empties the list but keeps the id counter, unlike ResetInstance, after which ids begin at 1
    // again.
    TimeManager::ClearInvoke();
    EXPECT_EQ(TimeManager::Count(), 0);
    EXPECT_GT(TimeManager::Add(1.0f, Tick(), 1), second);
}

} // namespace
