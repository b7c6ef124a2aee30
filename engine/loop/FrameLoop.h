#pragma once
// One frame of the game, in the order written down in docs/frame-order.md: platform events,
// clock, fixed steps (FixedUpdate, physics, contacts), Start and Update, frame hooks,
// LateUpdate, deferred destruction and queued work, then render and the frame cap.
// The physics, contact, render and frame hooks are where later systems plug in.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/Platform.h"

namespace eng {

class FrameLoop {
public:
    static constexpr int kDefaultFrameRate = 45;

    // Runs one fixed step of the given length (Clock::kFixedDeltaTime).
    using PhysicsStep = std::function<void(float step)>;
    using Callback = std::function<void()>;
    // Per-frame systems after Update: animators and particles read the scaled step, the UI
    // toolkit and tweens the unscaled one (they keep running while the game is frozen).
    using FrameHook = std::function<void(float deltaTime, float unscaledDeltaTime)>;

    // Headless when no platform is given.
    explicit FrameLoop(std::unique_ptr<Platform> platform = nullptr);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop that was made last and still exists, or null; for components that set the
    // frame rate or ask to quit.
    static FrameLoop* Current();

    void RunFrame();
    // Frames until RequestQuit, then OnApplicationQuit.
    void Run();
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // 0 or less: no cap.
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return _targetFrameRate; }

    void SetPhysicsStep(PhysicsStep step) { _physicsStep = std::move(step); }
    void SetContactDispatch(Callback dispatch) { _contactDispatch = std::move(dispatch); }
    void SetRender(Callback render) { _render = std::move(render); }
    // Run in the order added; returns an id for RemoveFrameHook.
    int AddFrameHook(FrameHook hook);
    void RemoveFrameHook(int id);

    // From the platform: broadcast to the components when the state changes.
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    // OnApplicationQuit to every component, once.
    void ApplicationQuit();

    Platform& GetPlatform() { return *_platform; }
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }
    uint64_t FixedStepCount() const { return _fixedStepCount; }
    uint64_t FrameCount() const { return _frameCount; }
    // Game time not yet taken by a fixed step: where the steps fall in the frames to come. A
    // replay puts back what its race had at the start.
    double StepAccumulator() const { return _accumulator; }
    void SetStepAccumulator(double seconds) { _accumulator = seconds < 0 ? 0 : seconds; }

private:
    void RunFixedSteps();
    void RunFrameHooks(float deltaTime, float unscaledDeltaTime);

    struct HookEntry {
        int id;
        FrameHook hook;
        bool removed = false;
    };

    std::unique_ptr<Platform> _platform;
    PhysicsStep _physicsStep;
    Callback _contactDispatch;
    Callback _render;
    // Behind pointers: a hook may add or remove hooks while it runs.
    std::vector<std::unique_ptr<HookEntry>> _hooks;
    bool _hooksRemoved = false;
    int _nextHookId = 1;
    double _accumulator = 0.0;
    double _nextFrameAt = -1.0; // real-time seconds at which the next frame is due
    int _targetFrameRate = kDefaultFrameRate;
    int _fixedStepsLastFrame = 0;
    uint64_t _fixedStepCount = 0;
    uint64_t _frameCount = 0;
    bool _quitRequested = false;
    bool _quitSent = false;
    bool _paused = false;
    bool _focused = true;
};

} // namespace eng
