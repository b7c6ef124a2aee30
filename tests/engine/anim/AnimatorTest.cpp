/*
 * Checks playback on a car built from a prefab: which state runs, how it poses the object and its
 * children, and when its events reach the receiver. Time advances through Animator::UpdateAll with
 * explicit steps, or through a frame loop in the test that installs animators there. EventLog
 * records the events and can act inside one, which lets the tests replay a state or destroy the
 * object in the middle of an update. The clock, scene, dispatcher and component registry are
 * global, so the fixture sets up and cleans up around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Animator;
using eng::GameObject;

// Records the events it receives; `on` lets a test act inside one.
class EventLog : public eng::Component, public eng::AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    std::function<void(EventLog&, std::string_view)> on;
    // Stores the name and parameter as one string, such as "OnIdleHalf:7". Recording comes before
    // the callback, so an event whose callback destroys this object is still counted.
    void OnAnimationEvent(std::string_view function, int intParameter) override {
        heard.push_back(std::string(function) + ":" + std::to_string(intParameter));
        if (on) on(*this, function);
    }
};

struct AnimatorTest : ::testing::Test {
    GameObject* car = nullptr;
    Animator* animator = nullptr;
    EventLog* log = nullptr;

    void SetUp() override {
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
        eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine/anim");
        eng::RegisterAnimComponents();
        // Registered before the prefab is loaded and instantiated, because the car gets its
        // EventLog from there.
        eng::ComponentRegistry::Main().Register<EventLog>("EventLog");
        auto tpl = eng::Template::Load("Prefabs/Car");
        ASSERT_NE(tpl, nullptr);
        car = eng::Instantiate(*tpl);
        animator = car->GetComponent<Animator>();
        log = car->GetComponent<EventLog>();
        ASSERT_NE(animator, nullptr);
    }
    void TearDown() override {
        // The freezing test sets the scale to 0; without this reset a failure in it could leave
        // later tests frozen.
        eng::Clock::Main().SetTimeScale(1.0f);
        eng::SceneManager::Main().UnloadAll();
        eng::Dispatcher::Main().Clear();
    }
    // Rounds to whole steps, so the time run can differ a little from the time asked: 2.75 s at
    // 1/45 s is 123.75, run as 124 steps. At least one step is made, however large the step is.
    void Run(float seconds, float step) {
        const int steps = std::max(1, static_cast<int>(std::lround(seconds / step)));
        for (int i = 0; i < steps; ++i) Animator::UpdateAll(step);
    }
};

TEST_F(AnimatorTest, TheDefaultStateLoopsAndItsEventFiresOncePerCycleOnTheObjectOnly) {
    EXPECT_EQ(animator->CurrentState(), "IdleAni");
    EXPECT_TRUE(animator->IsPlaying());
    Animator::UpdateAll(0.25f);
    EXPECT_NEAR(car->Find("Body")->GetTransform().LocalPosition().y, 0.25f, 1e-5f);
    // With the 0.25 s above this comes to just over 3 s, three cycles of a one-second state and so
    // three events.
    Run(2.75f, 1.0f / 45.0f);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"OnIdleHalf:7", "OnIdleHalf:7", "OnIdleHalf:7"}));
    EXPECT_NEAR(animator->NormalizedTime(), 3.0f, 1.0f / 45.0f);
    EXPECT_TRUE(car->Find("Body")->GetComponent<EventLog>()->heard.empty()); // children are not told
}

TEST_F(AnimatorTest, TheEventAtTheEndOfANonLoopingStateFiresOnceWhateverTheSteps) {
    // The state lasts 0.5 s. The steps approach its end finely, land on it exactly, or with 3.0
    // jump over it in a single update; the event must fire once in each case.
    for (float step : {1.0f / 45.0f, 0.125f, 0.5f, 3.0f}) {
        SCOPED_TRACE(step);
        log->heard.clear();
        animator->Play("DestroyAni");
        Run(2.0f, step);
        EXPECT_EQ(log->heard, std::vector<std::string>{"OnPlayerAniDestroyEvent:0"});
        EXPECT_FALSE(animator->IsPlaying());
        EXPECT_EQ(animator->CurrentState(), "DestroyAni");
        EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    }
}

TEST_F(AnimatorTest, AHugeSpeedSkipsWholeCyclesWithoutOverflowingTheCount) {
    animator->SetSpeed(1e30f);
    // 0.1 s at this speed is about 1e29 cycles, too many for a 64-bit count or for a loop over
    // each cycle.
    Animator::UpdateAll(0.1f);
    EXPECT_GT(animator->NormalizedTime(), 1e28f);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"OnIdleHalf:7"})) << "the skipped cycles fire nothing";
}

TEST_F(AnimatorTest, KeyFramesPoseTheObjectAndItsChildren) {
    animator->Play("DestroyAni");
    // A quarter of the 0.5 s state has passed, so the scale has gone from 1 to 0.75 on its way to
    // 0.
    Animator::UpdateAll(0.125f);
    EXPECT_NEAR(car->Find("Body")->GetTransform().LocalScale().x, 0.75f, 1e-5f);
    EXPECT_TRUE(car->Find("Body/Wheel")->ActiveSelf());
    Animator::UpdateAll(0.125f);
    EXPECT_FALSE(car->Find("Body/Wheel")->ActiveSelf()); // a step at its key, not a blend
    // Runs far past the end, where the last keys must hold.
    Animator::UpdateAll(1.0f);
    EXPECT_EQ(car->Find("Body")->GetTransform().LocalScale(), glm::vec3(0.0f));
    const glm::vec3 forward = car->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f); // 90 degrees about y
}

TEST_F(AnimatorTest, PlayRestartsAStateSoItsEventWaitsForTheNewEnd) {
    animator->Play("DestroyAni");
    Animator::UpdateAll(0.4f);
    animator->Play("DestroyAni");
    EXPECT_TRUE(car->Find("Body/Wheel")->ActiveSelf()); // posed at 0 at once
    // Without the restart the two 0.4 s steps would make 0.8 s and pass the end at 0.5 s. After
    // it, the event is due only with the 0.1 s step that follows.
    Animator::UpdateAll(0.4f);
    EXPECT_TRUE(log->heard.empty());
    Animator::UpdateAll(0.1f);
    EXPECT_EQ(log->heard.size(), 1u);
}

TEST_F(AnimatorTest, AnUnknownStateIsReportedAndTheCurrentOneCarriesOn) {
    test::LogCapture capture;
    animator->Play("FlyAni");
    EXPECT_TRUE(capture.Has("Animations/Car", eng::LogLevel::Warning)) << capture.All();
    EXPECT_TRUE(capture.Has("FlyAni", eng::LogLevel::Warning));
    EXPECT_EQ(animator->CurrentState(), "IdleAni");
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FALSE(animator->HasState("FlyAni"));
    EXPECT_TRUE(animator->HasState("DestroyAni"));
}

TEST_F(AnimatorTest, AMissingChildOrControllerIsReportedAndNothingBreaks) {
    test::LogCapture capture;
    animator->Play("GhostAni");
    // The missing child is reported by Play itself, before any update; the state still becomes the
    // current one.
    EXPECT_TRUE(capture.Has("Trailer", eng::LogLevel::Warning)) << capture.All();
    Animator::UpdateAll(0.5f);
    EXPECT_EQ(animator->CurrentState(), "GhostAni");

    // This animator has no controller, so Play has nothing to start and warns with the object's
    // name.
    auto* lone = GameObject::Create("Lone")->AddComponent<Animator>();
    lone->Play("IdleAni");
    EXPECT_TRUE(capture.Has("Lone", eng::LogLevel::Warning));
    EXPECT_FALSE(lone->IsPlaying());
}

TEST_F(AnimatorTest, AReceiverMayDestroyTheObjectOrReplayInsideTheEvent) {
    int replays = 0;
    log->on = [&](EventLog&, std::string_view function) {
        // Replays twice, so three plays end in three events. The 3 s run leaves ample time for
        // three plays of 0.5 s and would expose any further event.
        if (function == "OnPlayerAniDestroyEvent" && replays++ < 2) animator->Play("DestroyAni");
    };
    animator->Play("DestroyAni");
    Run(3.0f, 0.1f);
    EXPECT_EQ(log->heard.size(), 3u); // once per play, never in a loop
    log->on = [](EventLog& self, std::string_view) { eng::Destroy(self.GetGameObject()); };
    animator->Play("DestroyAni");
    Animator::UpdateAll(1.0f);
    // The second update comes after the object was destroyed in its own event: it must add nothing
    // to the three events heard before and the one from this play.
    Animator::UpdateAll(1.0f);
    EXPECT_EQ(log->heard.size(), 4u);
}

TEST_F(AnimatorTest, AFrozenGameFreezesAnimatorsDrivenByTheFrameLoop) {
    eng::FrameLoop loop;
    eng::HeadlessRunner runner(loop);
    // Hands the updates to the frame loop, whose time follows the clock's scale; the test makes no
    // UpdateAll call of its own.
    Animator::Install(loop);
    animator->Play("DestroyAni");
    eng::Clock::Main().SetTimeScale(0.0f);
    runner.RunSeconds(2.0);
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_TRUE(log->heard.empty());
    eng::Clock::Main().SetTimeScale(1.0f);
    runner.RunSeconds(1.0);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(log->heard.size(), 1u);
}

TEST_F(AnimatorTest, ASwitchedOffAnimatorStandsStill) {
    animator->Play("DestroyAni");
    animator->SetEnabled(false);
    // Twice the length of the state: had the animator been running, it would have ended and fired
    // its event.
    Animator::UpdateAll(1.0f);
    EXPECT_TRUE(animator->IsPlaying());
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentState(), "DestroyAni"); // enabling again does not restart the default
    Animator::UpdateAll(1.0f);
    EXPECT_EQ(log->heard.size(), 1u);
}

} // namespace
