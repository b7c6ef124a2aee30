/*
 * Steps tweens by hand through Ticker::Advance and checks the values and callbacks that result.
 * Each tween is set up by chained calls on its GTweener and runs until it completes or is killed,
 * by id, by target or with all the others. Time moves only when a test advances it, so the
 * expected values can be worked out beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestPackage.h"
#include "uikit/Ease.h"
#include "uikit/GTween.h"
#include "uikit/Ticker.h"

namespace {

using namespace uikit;

class GTweenTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetUi(); }
    void TearDown() override { test::ResetUi(); }
};

TEST_F(GTweenTest, TweensUpdateCompleteAndDieByKill) {
    std::vector<int> seen;
    bool done = false;
    GTween::ToInt(0, 100, 1.0f)
        .SetEase(EaseType::Linear)
        .OnUpdate([&](GTweener& t) { seen.push_back(t.IntValue()); })
        .OnComplete([&](GTweener&) { done = true; });
    for (int i = 0; i < 4; ++i) Ticker::Advance(0.25f);
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_TRUE(done);

    // Only the address matters: it is the key under which Kill finds the tween.
    int target = 0;
    float last = -1;
    uint32_t id = GTween::To(0, 1, 1)
                      .SetEase(EaseType::Linear)
                      .SetTarget(&target)
                      .OnUpdate([&](GTweener& t) { last = t.Value(); })
                      .Id();
    Ticker::Advance(0.5f);
    GTween::Kill(&target);
    Ticker::Advance(0.5f);
    EXPECT_NEAR(last, 0.5f, 0.2f);
    EXPECT_FALSE(GTween::IsTweening(id));
    GTween::Kill(id); // stale id: nothing happens

    bool completed = false;
    GTween::To(0, 10, 1)
        .SetTarget(&target)
        .OnUpdate([&](GTweener& t) { last = t.Value(); })
        .OnComplete([&](GTweener&) { completed = true; });
    // No step has run since this tween began, so both the value 10 and the completion come from
    // the kill itself.
    GTween::Kill(&target, true);
    EXPECT_FLOAT_EQ(last, 10);
    EXPECT_TRUE(completed);
}

TEST_F(GTweenTest, FloatTweensFollowTheirEaseAndDefaultToQuadOut) {
    float plain = -1, backed = -1;
    GTween::To(10, 20, 1).OnUpdate([&](GTweener& t) { plain = t.Value(); });
    GTween::To(0, 1, 1).SetEase(EaseType::BackOut).OnUpdate([&](GTweener& t) { backed = t.Value(); });
    Ticker::Advance(0.5f);
    // Without SetEase a tween runs on QuadOut, which gives 0.75 halfway, so the value is 17.5 and
    // not 15.
    EXPECT_FLOAT_EQ(plain, 10 + 10 * Ease(EaseType::QuadOut, 0.5f));
    Ticker::Advance(0.2f);
    EXPECT_GT(backed, 1.0f); // overshoots on its way, lands on the end value
    Ticker::Advance(0.3f);
    EXPECT_FLOAT_EQ(backed, 1.0f);
    EXPECT_FLOAT_EQ(plain, 20.0f);
}

TEST_F(GTweenTest, IntTweensGiveWholeNumbersInEitherDirection) {
    std::vector<float> seen;
    GTween::ToInt(10, 7, 1).SetEase(EaseType::Linear).OnUpdate([&](GTweener& t) {
        seen.push_back(t.Value());
    });
    for (int i = 0; i < 5; ++i) Ticker::Advance(0.2f);
    // 9.4 and 8.2 show as 9 and 8: a coin counter never shows a fraction.
    EXPECT_EQ(seen, (std::vector<float>{9, 9, 8, 8, 7}));
}

TEST_F(GTweenTest, DelaysHoldTheStartAndTheRestOfTheStepCounts) {
    float value = -1;
    int updates = 0;
    GTweener& t = GTween::To(0, 1, 1).SetEase(EaseType::Linear).SetDelay(0.5f).OnUpdate([&](GTweener& tw) {
        value = tw.Value(), ++updates;
    });
    EXPECT_FLOAT_EQ(t.Value(), 0);
    Ticker::Advance(0.4f);
    EXPECT_EQ(updates, 0);
    Ticker::Advance(0.35f); // 0.25 of it past the delay
    EXPECT_NEAR(value, 0.25f, 1e-4);

    int calls = 0;
    GTween::DelayedCall(0.3f).OnComplete([&](GTweener&) { ++calls; });
    Ticker::Advance(0.2f);
    EXPECT_EQ(calls, 0);
    // Three more steps go well past the 0.3, so the count of 1 also shows that the call does not
    // repeat.
    for (int i = 0; i < 3; ++i) Ticker::Advance(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GTweenTest, ZeroAndNegativeDurationsEndOnTheNextStep) {
    // Neither duration ends the tween on creation: it still counts as running until the next step,
    // which delivers the end value, completes it and removes it.
    for (float duration : {0.0f, -1.0f}) {
        float value = -1;
        bool done = false;
        uint32_t id = GTween::To(3, 8, duration)
                          .OnUpdate([&](GTweener& t) { value = t.Value(); })
                          .OnComplete([&](GTweener&) { done = true; })
                          .Id();
        EXPECT_TRUE(GTween::IsTweening(id));
        Ticker::Advance(0.01f);
        EXPECT_FLOAT_EQ(value, 8) << duration;
        EXPECT_TRUE(done) << duration;
        EXPECT_FALSE(GTween::IsTweening(id));
    }
    EXPECT_EQ(GTween::Count(), 0u);
}

TEST_F(GTweenTest, KillStopsOnlyWhatItNames) {
    int a = 0, b = 0;
    int completes = 0;
    uint32_t onA = GTween::To(0, 1, 1).SetTarget(&a).OnComplete([&](GTweener&) { ++completes; }).Id();
    uint32_t alsoA = GTween::To(0, 1, 1).SetTarget(&a).Id();
    uint32_t onB = GTween::To(0, 1, 1).SetTarget(&b).OnComplete([&](GTweener&) { ++completes; }).Id();
    EXPECT_TRUE(GTween::IsTweening(&a));
    GTween::Kill(&a);
    EXPECT_FALSE(GTween::IsTweening(onA));
    EXPECT_FALSE(GTween::IsTweening(alsoA));
    EXPECT_FALSE(GTween::IsTweening(&a));
    EXPECT_TRUE(GTween::IsTweening(onB));
    EXPECT_EQ(GTween::Count(), 1u);
    // Runs 1.5 in total, past the duration of 1, so the tween on a would have completed too had it
    // lived.
    for (int i = 0; i < 3; ++i) Ticker::Advance(0.5f);
    EXPECT_EQ(completes, 1); // a kill without completing calls nothing

    // Completing a tween that still waits out its delay jumps to its end too.
    float value = -1;
    uint32_t delayed = GTween::To(0, 4, 1).SetDelay(2).OnUpdate([&](GTweener& t) { value = t.Value(); }).Id();
    GTween::Kill(delayed, true);
    EXPECT_FLOAT_EQ(value, 4);

    GTween::To(0, 1, 1);
    GTween::To(0, 1, 1).SetTarget(&b);
    GTween::KillAll();
    EXPECT_EQ(GTween::Count(), 0u);
}

TEST_F(GTweenTest, CallbacksMayKillTheirTweenOrStartTheNext) {
    // A tween killed from its own update stops there and never completes.
    int updates = 0;
    bool completed = false;
    // Declared ahead of the tween because the callback captures it by reference; it is filled when
    // the chain returns, and no update runs before the first Advance.
    uint32_t id = 0;
    id = GTween::To(0, 1, 1)
             .OnUpdate([&](GTweener&) {
                 if (++updates == 2) GTween::Kill(id);
             })
             .OnComplete([&](GTweener&) { completed = true; })
             .Id();
    for (int i = 0; i < 5; ++i) Ticker::Advance(0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);

    // A tween started by a completion waits for the next step.
    float next = -1;
    GTween::To(0, 1, 0.1f).OnComplete([&](GTweener&) {
        GTween::To(0, 1, 1).SetEase(EaseType::Linear).OnUpdate([&](GTweener& t) { next = t.Value(); });
    });
    // The first tween needs only 0.1 of this step; the 0.4 left over is not passed on to the one
    // its completion starts.
    Ticker::Advance(0.5f);
    EXPECT_FLOAT_EQ(next, -1);
    Ticker::Advance(0.5f);
    EXPECT_NEAR(next, 0.5f, 1e-4);
}

TEST_F(GTweenTest, CompletingTheTweensOfATargetSparesTheOnesTheirCompletionStarts) {
    // A pulse that restarts itself when it ends: completing it by target must end this
    // round, not every round to come.
    int target = 0, rounds = 0;
    // A std::function, since the lambda has to call itself by name to start the next round.
    std::function<void()> pulse = [&] {
        GTween::To(1, 1.2f, 0.3f).SetTarget(&target).OnComplete([&](GTweener&) {
            // The limit keeps the test from looping forever: if Kill also completed each new
            // round, it would stop at 100 and fail the check for 1.
            if (++rounds < 100) pulse();
        });
    };
    pulse();
    GTween::Kill(&target, true);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(GTween::IsTweening(&target));
}

} // namespace
