/*
 * Runs whole frames of the main loop and checks what happens in them and in what order. The
 * headless tests use a runner that moves a virtual clock by 1/45 s per frame, so the number of
 * 0.02 s fixed steps is known beforehand. Probe components and Mark() write to the same Calls()
 * list, so one comparison covers both component callbacks and the loop's own phases. The windowed
 * tests use a fake platform to watch presenting and the wait that holds the frame rate.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using eng::GameObject;
using scenetest::Calls;
using scenetest::CallsWith;
using scenetest::CountCalls;
using scenetest::Probe;
using Strings = std::vector<std::string>;

struct FrameLoopTest : scenetest::SceneTest {
    eng::FrameLoop loop;
    eng::HeadlessRunner runner{loop};
    void Mark(const std::string& what) { Calls().push_back(what); }
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInTheWrittenOrder) {
    Probe* p = GameObject::Create("P")->AddComponent<Probe>();
    loop.SetPhysicsStep(
        [this](float step) { Mark(step == eng::Clock::kFixedDeltaTime ? "physics" : "physics?"); });
    loop.SetContactDispatch([this] { Mark("contacts"); });
    loop.SetRender([this] { Mark("render"); });
    loop.AddFrameHook([this](float dt, float unscaled) { Mark(dt > 0 && unscaled > 0 ? "hook" : "hook?"); });
    // Destroying the object and posting work from the same LateUpdate shows that the teardown
    // callbacks come before the dispatcher's work within one frame.
    p->on = [this](Probe& self, const std::string& hook) {
        if (hook != "LateUpdate") return;
        eng::Destroy(self.GetGameObject());
        eng::Dispatcher::Main().Post([this] { Mark("dispatcher"); });
    };
    eng::Resources::RunNextFrame([this] { Mark("next-frame work"); });
    // Drops the calls made while the object was created, so the list holds one frame alone.
    Calls().clear();
    runner.Step(); // 1/45 s: one fixed step
    EXPECT_EQ(Calls(),
              (Strings{"next-frame work", "P.Start", "P.FixedUpdate", "physics", "contacts", "P.Update", "hook",
                       "P.LateUpdate", "P.OnDisable", "P.OnDestroy", "dispatcher"}));
    EXPECT_EQ(CountCalls("render"), 0); // headless
}

struct StepCase {
    float timeScale;
    int frames;
    uint64_t steps;
};

TEST_F(FrameLoopTest, FixedStepsFollowTheScaledTime) {
    // The steps are frames / 45 * scale / 0.02: 90 frames at scale 0.5 are 1 s of game time, hence
    // 50 steps. The 450-frame case would show a step lost to rounding over a longer run.
    for (const StepCase& c : {StepCase{1.0f, 45, 50}, StepCase{1.0f, 450, 500}, StepCase{0.0f, 45, 0},
                              StepCase{2.0f, 45, 100}, StepCase{0.5f, 90, 50}}) {
        SCOPED_TRACE(testing::Message() << "timeScale " << c.timeScale << ", " << c.frames << " frames");
        // Each case needs its own loop, since the step count and leftover time carry over between
        // frames.
        eng::FrameLoop fresh;
        eng::HeadlessRunner run(fresh);
        eng::Clock::Main().SetTimeScale(c.timeScale);
        run.RunFrames(c.frames);
        EXPECT_EQ(fresh.FixedStepCount(), c.steps);
    }
    eng::Clock::Main().SetTimeScale(1.0f);
}

TEST_F(FrameLoopTest, AFrozenGameStillUpdatesButTakesNoFixedStep) {
    GameObject::Create("P")->AddComponent<Probe>();
    int physics = 0;
    loop.SetPhysicsStep([&](float) { ++physics; });
    eng::Clock::Main().SetTimeScale(0.0f);
    runner.RunFrames(10);
    EXPECT_EQ(physics, 0);
    EXPECT_EQ(CountCalls("P.FixedUpdate"), 0);
    EXPECT_EQ(CountCalls("P.Update"), 10);
    // Unfreezing does not release a backlog.
    eng::Clock::Main().SetTimeScale(1.0f);
    // The ten frozen frames last 0.22 s, which would have added eleven steps had unscaled time
    // piled up.
    runner.Step();
    EXPECT_EQ(physics, 1);
}

TEST_F(FrameLoopTest, FramesOfAFortyFifthTakeOneStepAndNowAndThenTwo) {
    Strings pattern;
    for (int i = 0; i < 9; ++i) {
        runner.Step();
        pattern.push_back(std::to_string(loop.FixedStepsLastFrame()));
    }
    // Each frame leaves 2.2 ms over. After eight frames 17.8 ms are saved up, and the ninth
    // frame's 22.2 ms makes that 40 ms, or two steps.
    EXPECT_EQ(pattern, (Strings{"1", "1", "1", "1", "1", "1", "1", "1", "2"}));
}

TEST_F(FrameLoopTest, SomethingMadeDuringUpdateStartsBeforeItsFirstFixedUpdate) {
    Probe* spawner = GameObject::Create("Spawner")->AddComponent<Probe>();
    spawner->on = [](Probe&, const std::string& hook) {
        // A call is listed before this handler runs, so the count is 1 during the first Update and
        // only one object is spawned.
        if (hook == "Update" && CountCalls("Spawner.Update") == 1)
            GameObject::Create("Spawned")->AddComponent<Probe>();
    };
    runner.RunFrames(2);
    // Awake and OnEnable belong to the frame that spawns the object, the other four to the next:
    // it gets no LateUpdate before it has started.
    EXPECT_EQ(CallsWith("Spawned."),
              (Strings{"Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawned.FixedUpdate",
                       "Spawned.Update", "Spawned.LateUpdate"}));
}

TEST_F(FrameLoopTest, PauseAndFocusAreSentWhenTheyChangeAndQuitOnce) {
    GameObject::Create("P")->AddComponent<Probe>();
    Calls().clear();
    loop.ApplicationPause(true);
    loop.ApplicationPause(true);
    loop.ApplicationFocus(false);
    loop.ApplicationPause(false);
    loop.ApplicationFocus(true);
    loop.ApplicationQuit();
    loop.ApplicationQuit();
    // The repeated pause and the second quit send nothing. Focus:0 is sent at the first loss
    // because a loop starts out focused.
    EXPECT_EQ(Calls(), (Strings{"P.Pause:1", "P.Focus:0", "P.Pause:0", "P.Focus:1", "P.Quit"}));
}

TEST_F(FrameLoopTest, RunGoesOnUntilAQuitIsRequested) {
    Probe* p = GameObject::Create("P")->AddComponent<Probe>();
    p->on = [](Probe&, const std::string& hook) {
        if (hook == "Update" && CountCalls("P.Update") == 3) eng::FrameLoop::Current()->RequestQuit();
    };
    ASSERT_EQ(eng::FrameLoop::Current(), &loop);
    loop.Run();
    EXPECT_EQ(loop.FrameCount(), 3u);
    EXPECT_EQ(Calls().back(), "P.Quit");
}

TEST_F(FrameLoopTest, HooksMayRemoveThemselvesAndAddOthersWhileRunning) {
    int once = 0, later = 0;
    int onceId = 0;
    // onceId is captured by reference because it gets its value after the lambda is made. The
    // lambda goes on using its captures after removing itself, so the loop has to keep it alive
    // until it returns.
    onceId = loop.AddFrameHook([&](float, float) {
        ++once;
        loop.RemoveFrameHook(onceId);
        loop.AddFrameHook([&](float, float) { ++later; });
    });
    runner.RunFrames(3);
    EXPECT_EQ(once, 1);
    // Added during frame 1, the new hook first runs in frame 2.
    EXPECT_EQ(later, 2);
}

// A windowed platform stand-in: counts presents and records the frame-cap wait.
class FakeWindow : public eng::Platform {
public:
    int presents = 0;
    std::vector<double> sleeps;
    bool minimise = false;
    void PumpEvents(eng::FrameLoop& loop) override {
        if (minimise) loop.ApplicationPause(true);
    }
    bool IsHeadless() const override { return false; }
    void Present() override { ++presents; }
    void Sleep(double seconds) override { sleeps.push_back(seconds); }
};

TEST_F(FrameLoopTest, AWindowedFrameRendersPresentsAndWaitsForTheCap) {
    auto window = std::make_unique<FakeWindow>();
    // The loop takes ownership of the window, so this pointer is good only while the loop lives.
    FakeWindow* fake = window.get();
    eng::FrameLoop windowed(std::move(window));
    int renders = 0;
    windowed.SetRender([&] { ++renders; });
    Probe* p = GameObject::Create("P")->AddComponent<Probe>();
    fake->minimise = true;
    windowed.RunFrame(); // no time passes on the virtual clock: the whole frame is waited for
    // A pause does not stop drawing: the frame is still rendered and presented.
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(fake->presents, 1);
    ASSERT_EQ(fake->sleeps.size(), 1u);
    EXPECT_NEAR(fake->sleeps[0], 1.0 / 45, 1e-9);
    EXPECT_EQ(CountCalls("P.Pause:1"), 1);

    windowed.SetTargetFrameRate(0);
    windowed.RunFrame();
    EXPECT_EQ(fake->sleeps.size(), 1u);
    (void)p;
}

TEST_F(FrameLoopTest, ASlowFrameIsMadeUpByTheNextWaitAndAStallStartsAfresh) {
    auto window = std::make_unique<FakeWindow>();
    FakeWindow* fake = window.get();
    eng::FrameLoop windowed(std::move(window));
    auto* clock = eng::Clock::Main().Virtual();
    ASSERT_NE(clock, nullptr);
    double work = 0.0;
    windowed.SetRender([&] { clock->Advance(work); });
    const double period = 1.0 / 45;
    // The period is 22.2 ms, so 5 ms of work leaves a wait of 17.2 ms. 30 ms overruns by 7.8 ms,
    // and the next 5 ms frame waits 17.2 - 7.8 = 9.4 ms. After the 200 ms stall the debt is
    // dropped and the wait is 17.2 ms again.
    struct Step {
        double work;
        double sleep; // -1: no wait
    } steps[] = {
        {0.005, period - 0.005},      // on time
        {0.030, -1.0},                // 7.8 ms late
        {0.005, 2 * period - 0.035},  // the next wait is that much shorter
        {0.200, -1.0},                // a stall
        {0.005, period - 0.005},      // a fresh schedule, no rush to catch up
    };
    for (const auto& step : steps) {
        work = step.work;
        const size_t before = fake->sleeps.size();
        windowed.RunFrame();
        // The fake platform does not sleep, so the wait is added to the clock by hand.
        if (step.sleep < 0) {
            EXPECT_EQ(fake->sleeps.size(), before) << step.work;
        } else {
            ASSERT_EQ(fake->sleeps.size(), before + 1) << step.work;
            EXPECT_NEAR(fake->sleeps.back(), step.sleep, 1e-6) << step.work;
            clock->Advance(fake->sleeps.back());
        }
    }
}

} // namespace

namespace {

TEST(FrameLoopNextFrameTest, WorkQueuedDuringAFrameWaitsForTheNextOne) {
    eng::FrameLoop loop;
    eng::HeadlessRunner runner(loop);
    int ran = 0;
    loop.AddFrameHook([&](float, float) {
        // FramesRun() is still 0 while the first frame runs, so work is queued just once.
        if (runner.FramesRun() == 0) eng::Resources::RunNextFrame([&] { ++ran; });
    });
    runner.Step();
    EXPECT_EQ(ran, 0);
    runner.Step();
    EXPECT_EQ(ran, 1);
}

} // namespace
