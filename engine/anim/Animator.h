#pragma once
// Plays the states of an animator controller on its object: key frames move, turn, scale
// and switch on or off the object and its children, and events call back the components
// of the object that implement AnimationEventReceiver. Runs on scaled game time, so a
// frozen game (time scale 0) freezes every animator.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/ResourcePath.h"

namespace eng {

class FrameLoop;

class Animator : public Component {
public:
    static void RegisterType();
    // Advances every running animator once per frame by the scaled step.
    static void Install(FrameLoop& loop);
    static void UpdateAll(float deltaTime);

    ~Animator() override;

    // Restarts `state` from its beginning. An unknown state is logged (naming the
    // controller and the state) and the current one carries on.
    void Play(std::string_view state);
    // Empty before the first Play.
    const std::string& CurrentState() const { return _stateName; }
    // Time in the state over its length; a looping state counts its cycles (2.5 = halfway
    // through the third). 1 once a state of length 0 has played.
    float NormalizedTime() const;
    // A state runs: looping, or not yet at its end.
    bool IsPlaying() const { return _playing; }
    bool HasState(std::string_view state);

    const std::shared_ptr<AnimatorController>& Controller();
    // Replaces the controller; the current state stops.
    void SetController(std::shared_ptr<AnimatorController> controller);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

    // Moves the current state on by `deltaTime` seconds (times Speed), firing the events
    // it passes and posing the tracks at the new time.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Handle<GameObject> target;
        const AnimationTrack* track;
    };

    std::string Where() const;
    void ApplyPose();
    // False when a receiver restarted the animator, destroyed it or switched it off.
    bool FireEventsUpTo(float time, uint64_t playCount);
    void Deliver(const AnimationEvent& event);

    ResourcePath<AnimatorController> _controllerPath;
    std::shared_ptr<AnimatorController> _controller;
    bool _controllerTried = false;
    float _speed = 1.0f;

    const AnimationState* _state = nullptr;
    std::string _stateName;
    std::vector<Binding> _bindings;
    float _time = 0.0f; // within the current cycle
    double _cycles = 0.0;  // wide: a huge speed skips more cycles in a frame than an int counts
    size_t _nextEvent = 0; // the first event of this cycle not yet fired
    bool _playing = false;
    uint64_t _playCount = 0;
    std::set<std::string, std::less<>> _unheard; // events already reported as without receiver
};

} // namespace eng
