/*
 * Keeps the layer's time, load limit and host hooks in one state object that a process reset
 * returns to its defaults.
 */
#include "game/admediation/ADUtil.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/ProcessReset.h"

namespace {

struct State {
    float realtimeSinceStartup = 0;
    float unitLoadOvertimeSec = ADUtil::DEFAULT_UNIT_LOAD_OVERTIME_SEC;
    AdHooks hooks;
};

State& Current() {
    static State state;
    static const bool registered = (eng::ProcessReset::Register(&ADUtil::ResetInstance), true);
    (void)registered;
    return state;
}

} // namespace

float ADUtil::realtimeSinceStartup() { return Current().realtimeSinceStartup; }

void ADUtil::SetRealtimeSinceStartup(float seconds) { Current().realtimeSinceStartup = seconds; }

float ADUtil::UnitLoadOvertimeSec() { return Current().unitLoadOvertimeSec; }

void ADUtil::SetUnitLoadOvertimeSec(float seconds) {
    // Zero and negative values bring back the default: 45 stays 45, 0 becomes 60.
    Current().unitLoadOvertimeSec = seconds > 0 ? seconds : DEFAULT_UNIT_LOAD_OVERTIME_SEC;
}

void ADUtil::SetHooks(AdHooks hooks) { Current().hooks = std::move(hooks); }

const AdHooks& ADUtil::Hooks() { return Current().hooks; }

// Returned by value, so a unit can keep its copy and use it from another thread without touching
// the shared state.
AdHooks::Dispatch ADUtil::MainThreadDispatch() {
    if (auto& dispatch = Current().hooks.mainThreadDispatch) return dispatch;
    // Found here, on the main thread: a network thread only posts to it.
    auto* dispatcher = &eng::Dispatcher::Main();
    return [dispatcher](std::function<void()> work) { dispatcher->Post(std::move(work)); };
}

// Assigns fresh values in place, so the state object stays the same one; the host's hooks go and
// have to be set again.
void ADUtil::ResetInstance() { Current() = State(); }
