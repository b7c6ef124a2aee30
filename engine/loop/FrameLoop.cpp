#include "engine/loop/FrameLoop.h"

#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"
#include "engine/loop/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MotionInterpolation.h"

namespace eng {
namespace {

FrameLoop* gCurrent = nullptr;

// Frames of 1/45 s add up to whole steps only within float rounding.
constexpr double kStepTolerance = 1e-6;

template <class F> void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string("@FrameLoop->") + what + " " + e.what());
    }
}

} // namespace

FrameLoop::FrameLoop(std::unique_ptr<Platform> platform)
    : _platform(platform ? std::move(platform) : std::make_unique<HeadlessPlatform>()) {
    gCurrent = this;
}

FrameLoop::~FrameLoop() {
    if (gCurrent == this) gCurrent = nullptr;
}

FrameLoop* FrameLoop::Current() {
    return gCurrent;
}

void FrameLoop::RunFrame() {
    Clock& clock = Clock::Main();
    Lifecycle& life = Lifecycle::Main();
    const double frameStart = clock.RealtimeSinceStartup();
    FrameProfiler::Scope frame("frame");

    {
        FrameProfiler::Scope phase("engine");
        // 1. platform events
        _platform->PumpEvents(*this);
        // 2. clock
        clock.BeginFrame();
        ++_frameCount;
        // Work queued for a later frame runs here, so what this frame queues waits for the next.
        Resources::PumpNextFrame();
    }
    // 3. fixed steps
    RunFixedSteps();
    {
        FrameProfiler::Scope phase("game logic");
        // 4. Start, Update, frame hooks, LateUpdate
        life.RunStarts();
        life.RunUpdate();
        RunFrameHooks(clock.DeltaTime(), clock.UnscaledDeltaTime());
        life.RunLateUpdate();
    }
    {
        FrameProfiler::Scope phase("engine");
        // 5. deferred destruction, then work queued for the main thread
        life.ProcessDestroyed();
        Dispatcher::Main().Drain();
    }
    // 6. render and frame cap
    if (_platform->IsHeadless()) return;
    if (_render) Guarded("Render", _render);
    {
        FrameProfiler::Scope phase("present");
        _platform->Present();
    }
    if (_targetFrameRate > 0) {
        // Frames keep to a schedule, so that a slow frame is made up by shorter waits after
        // it and the rate holds on average; falling a whole frame behind (a stall, a
        // minimised window) starts the schedule afresh rather than racing to catch up.
        const double period = 1.0 / _targetFrameRate;
        const double now = clock.RealtimeSinceStartup();
        if (_nextFrameAt < 0.0 || now - _nextFrameAt > period || _nextFrameAt - now > period)
            _nextFrameAt = frameStart + period;
        const double left = _nextFrameAt - now;
        FrameProfiler::Scope phase("frame cap wait");
        if (left > 0) _platform->Sleep(left);
        _nextFrameAt += period;
    } else {
        _nextFrameAt = -1.0;
    }
}

void FrameLoop::RunFixedSteps() {
    Lifecycle& life = Lifecycle::Main();
    constexpr float step = Clock::kFixedDeltaTime;
    _accumulator += Clock::Main().DeltaTime();
    _fixedStepsLastFrame = 0;
    MotionInterpolation& motion = MotionInterpolation::Main();
    FrameProfiler::Scope phase("fixed steps");
    while (_accumulator + kStepTolerance >= step) {
        _accumulator -= step;
        motion.BeforeStep();
        // Objects made since the last walk start before their first FixedUpdate.
        {
            FrameProfiler::Scope phase("game logic");
            life.RunStarts();
            life.RunFixedUpdate();
        }
        {
            FrameProfiler::Scope phase("physics");
            if (_physicsStep) Guarded("PhysicsStep", [&] { _physicsStep(step); });
        }
        {
            FrameProfiler::Scope phase("game logic");
            if (_contactDispatch) Guarded("ContactDispatch", _contactDispatch);
        }
        ++_fixedStepsLastFrame;
        ++_fixedStepCount;
    }
    if (_accumulator < 0) _accumulator = 0;
    motion.AfterSteps(static_cast<float>(_accumulator / step));
}

void FrameLoop::RunFrameHooks(float deltaTime, float unscaledDeltaTime) {
    // Hooks added meanwhile wait for the next frame; removed ones are skipped at once.
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        HookEntry* entry = _hooks[i].get();
        if (!entry->removed) Guarded("FrameHook", [&] { entry->hook(deltaTime, unscaledDeltaTime); });
    }
    if (_hooksRemoved) {
        std::erase_if(_hooks, [](const auto& e) { return e->removed; });
        _hooksRemoved = false;
    }
}

int FrameLoop::AddFrameHook(FrameHook hook) {
    const int id = _nextHookId++;
    if (hook) _hooks.push_back(std::make_unique<HookEntry>(HookEntry{id, std::move(hook)}));
    return id;
}

void FrameLoop::RemoveFrameHook(int id) {
    for (auto& entry : _hooks)
        if (entry->id == id) {
            entry->removed = true;
            _hooksRemoved = true;
        }
}

void FrameLoop::Run() {
    while (!_quitRequested) RunFrame();
    ApplicationQuit();
}

void FrameLoop::ApplicationPause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    Lifecycle::Main().BroadcastApplicationPause(paused);
}

void FrameLoop::ApplicationFocus(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    Lifecycle::Main().BroadcastApplicationFocus(focused);
}

void FrameLoop::ApplicationQuit() {
    if (_quitSent) return;
    _quitSent = true;
    Lifecycle::Main().BroadcastApplicationQuit();
}

} // namespace eng
