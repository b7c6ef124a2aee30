/*
 * Keeps a list of enabled animators and advances them from one frame hook. Play looks a state up
 * in the controller, binds its tracks to objects and poses them at time 0; Advance then moves the
 * time on, delivers the events it passes and poses again. Receivers run in the middle of a step
 * and may restart, switch off or destroy the animator, so a play counter and handles tell the step
 * when to stop. The current state and its bindings point into the controller, which therefore has
 * to outlive them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

namespace {

// Holds raw pointers, so an animator must leave the list before it dies; OnDisable and the
// destructor both see to that.
std::vector<Animator*>& Running() {
    static std::vector<Animator*> running;
    return running;
}

// Erasing an animator that is not listed does nothing, so it may be called twice for the same one.
void Forget(Animator* animator) { std::erase(Running(), animator); }

// The frame's copy of the running list, kept for its storage; empty between frames.
std::vector<Handle<Animator>>& Scratch() {
    static std::vector<Handle<Animator>> scratch;
    return scratch;
}

// Whole cycles beyond this in one step are skipped rather than replayed event by event.
constexpr int kMaxCyclesPerStep = 64;

} // namespace

// The controller field stores only a path, loaded on first need. Speed goes through the setter,
// which turns a negative value into 0.
void Animator::RegisterType() {
    ComponentRegistry::Main()
        .Register<Animator>("Animator")
        .Field("controller", &Animator::_controllerPath)
        .Field("speed", [](Animator& a, float v) { a.SetSpeed(v); });
}

void Animator::Install(FrameLoop& loop) {
    loop.AddFrameHook([](float deltaTime, float) { UpdateAll(deltaTime); });
}

void Animator::UpdateAll(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    // Handles: an event may destroy or switch off any animator, this one included.
    std::vector<Handle<Animator>> running = std::move(Scratch());
    // An animator first enabled by an event during this pass joins Running() but not this copy, so
    // it starts advancing in the next frame.
    running.assign(Running().begin(), Running().end());
    for (auto& handle : running)
        if (Animator* a = handle.Get(); a && a->IsActiveAndEnabled()) a->Advance(deltaTime);
    running.clear();
    Scratch() = std::move(running);
}

Animator::~Animator() { Forget(this); }

void Animator::OnEnable() {
    // A second entry would advance the animator twice per frame.
    if (std::find(Running().begin(), Running().end(), this) == Running().end()) Running().push_back(this);
    // The default state starts only when none is set. Switching off keeps the state and its time,
    // so an animator switched on again carries on where it stopped.
    if (!_state && Controller() && !_controller->DefaultState().empty()) Play(_controller->DefaultState());
}

void Animator::OnDisable() { Forget(this); }

std::string Animator::Where() const {
    return "Animator on " + (GetGameObject() ? GetGameObject()->Path() : std::string("?"));
}

// The path is tried once, so a controller that fails to load gives one warning rather than one per
// call.
const std::shared_ptr<AnimatorController>& Animator::Controller() {
    if (!_controller && !_controllerTried && !_controllerPath.Empty()) {
        _controllerTried = true;
        _controller = AnimatorController::Shared(_controllerPath.path);
        if (!_controller) Log::Warning(fmt::format("{}: controller \"{}\" could not be loaded; it plays nothing",
                                                   Where(), _controllerPath.path));
    }
    return _controller;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    // Marks loading as done, so that passing null leaves the animator without a controller instead
    // of falling back to the path.
    _controllerTried = true;
    // State and bindings point into the old controller and must go with it. No default state is
    // started here.
    _state = nullptr;
    _stateName.clear();
    _bindings.clear();
    _playing = false;
    // Tells an Advance that is still delivering events to stop.
    ++_playCount;
}

bool Animator::HasState(std::string_view state) {
    return Controller() && _controller->FindState(state) != nullptr;
}

// The lookup comes before any change, which is why an unknown state leaves the current one
// running.
void Animator::Play(std::string_view state) {
    const AnimationState* found = Controller() ? _controller->FindState(state) : nullptr;
    if (!found) {
        if (_controller)
            Log::Warning(fmt::format("{}: controller \"{}\" has no state \"{}\"; nothing plays", Where(),
                                     _controller->Path(), state));
        else
            Log::Warning(fmt::format("{}: no controller, so state \"{}\" does not play", Where(), state));
        return;
    }
    _state = found;
    _stateName = found->name;
    _time = 0.0f;
    _cycles = 0.0;
    // Events at time 0 are not fired here but by the next Advance.
    _nextEvent = 0;
    _playing = true;
    ++_playCount;
    _bindings.clear();
    // Room for the largest state on the first play (usually as the object starts), so that a
    // later state with more tracks does not grow the list mid-race.
    if (_bindings.capacity() == 0) {
        size_t most = 0;
        for (const auto& [name, state] : _controller->States()) most = std::max(most, state.tracks.size());
        _bindings.reserve(most);
    }
    for (auto& track : found->tracks) {
        // An empty path means the animator's own object.
        GameObject* target = track.path.empty() ? GetGameObject() : GetGameObject()->Find(track.path);
        if (!target) {
            Log::Warning(fmt::format("{}: controller \"{}\" state \"{}\" animates \"{}\", which is not below it; "
                                     "that track is skipped",
                                     Where(), _controller->Path(), _stateName, track.path));
            continue;
        }
        _bindings.push_back({target, &track});
    }
    ApplyPose();
}

float Animator::NormalizedTime() const {
    if (!_state) return 0.0f;
    // A state without length cannot be divided by: it reads 0 until Advance has finished it, then
    // 1. Otherwise, one full cycle and 0.5 s into a state of 2 s give 1.25.
    if (_state->length <= 0.0f) return _playing ? 0.0f : 1.0f;
    return static_cast<float>(_cycles) + _time / _state->length;
}

void Animator::Advance(float deltaTime) {
    if (!_playing || !_state || deltaTime <= 0.0f || _speed <= 0.0f) return;
    const uint64_t playCount = _playCount;
    const float length = _state->length;
    float remaining = deltaTime * _speed;
    // Skips whole cycles but leaves the last one to play with its events. With length 0.5 the
    // limit is 32 s; a step of 100 s adds 199 cycles and leaves 0.5 s to run.
    if (_state->loop && remaining > length * kMaxCyclesPerStep) {
        _cycles += std::floor(remaining / length) - 1.0;
        remaining = std::fmod(remaining, length) + length;
    }
    // Each pass runs to the end of the step or of the cycle, whichever is nearer. With length 1,
    // time 0.75 and a step of 0.5, the first pass stops at 1 with 0.25 left, and the second ends
    // at 0.25 in the next cycle.
    while (true) {
        const float end = std::min(_time + remaining, length);
        remaining -= end - _time;
        _time = end;
        // Leaves without posing: the state this step began with may no longer be the current one.
        if (!FireEventsUpTo(_time, playCount)) return;
        if (_time < length) break;
        if (!_state->loop) {
            // The time stays at the length, so the pose applied below is the final one and
            // remains.
            _playing = false;
            break;
        }
        if (remaining <= 0.0f) break; // the wrap happens on the next step, events at 0 with it
        _time = 0.0f;
        _cycles += 1.0;
        _nextEvent = 0;
    }
    ApplyPose();
}

// Relies on the events being sorted by time, since it stops at the first later one.
bool Animator::FireEventsUpTo(float time, uint64_t playCount) {
    const Handle<Animator> self(this);
    while (_nextEvent < _state->events.size() && _state->events[_nextEvent].time <= time) {
        // The index moves on before delivery, because a receiver that calls Play resets it to 0
        // and that must stand.
        const AnimationEvent& event = _state->events[_nextEvent++];
        Deliver(event);
        // The handle is checked first, as no member may be read once the animator is gone. The
        // counter also catches a restart of the same state.
        if (!self.Get() || IsDestroyed() || _playCount != playCount || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Deliver(const AnimationEvent& event) {
    GameObject* object = GetGameObject();
    bool heard = false;
    // By index: a receiver may add components while it handles the event.
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (!c || c->IsDestroyed()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) {
            heard = true;
            receiver->OnAnimationEvent(event.function, event.intParameter);
        }
    }
    // Remembered by event name for each animator, so a looping state does not repeat the warning
    // every cycle.
    if (!heard && _unheard.insert(event.function).second)
        Log::Warning(fmt::format("{}: event \"{}\" of state \"{}\" has no receiver on the object", Where(),
                                 event.function, _stateName));
}

void Animator::ApplyPose() {
    for (auto& binding : _bindings) {
        GameObject* target = binding.target.Get();
        // The target may have been destroyed since Play bound it.
        if (!target) continue;
        const glm::vec3 v = binding.track->Sample(_time);
        Transform& t = target->GetTransform();
        switch (binding.track->property) {
        case AnimatedProperty::Position: t.SetLocalPosition(v); break;
        case AnimatedProperty::Rotation: t.SetLocalEulerAngles(v); break;
        case AnimatedProperty::Scale: t.SetLocalScale(v); break;
        // The switch is carried in x, and 0.5 already counts as on.
        case AnimatedProperty::Active: target->SetActive(v.x >= 0.5f); break;
        }
    }
}

} // namespace eng
