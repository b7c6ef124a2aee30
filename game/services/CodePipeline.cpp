/*
 * Keeps a queue of callees in one static State and drains it a slice per frame. Push4Invoke
 * accepts work before Init, but Update leaves it waiting until hasInit is set. ResetInstance drops
 * the queued work and the flag together, so Init is needed again.
 */
#include "game/services/CodePipeline.h"

#include <chrono>

#include "engine/core/ProcessReset.h"

namespace {

struct State {
    std::deque<std::function<void()>> lstCallee;
    double startSecOnCurTicker = 0;
    bool hasInit = false;
};

State& Current() {
    static State state;
    // A static initialiser, so the reset is registered once, on first use.
    static const bool registered = (eng::ProcessReset::Register(&CodePipeline::ResetInstance), true);
    (void)registered;
    return state;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void CodePipeline::Push4Invoke(std::function<void()> callee) {
    if (callee) Current().lstCallee.push_back(std::move(callee));
}

void CodePipeline::Init() { Current().hasInit = true; }

void CodePipeline::Update() {
    auto& state = Current();
    if (!state.hasInit) return;
    state.startSecOnCurTicker = WallSeconds();
    // The budget is checked between callees and does not interrupt one. With three callees of 10
    // ms, two start at 0 and 10 ms, and the third waits for the next frame.
    while (!state.lstCallee.empty() && WallSeconds() - state.startSecOnCurTicker < PROCESS_DUR_SEC) {
        // Taken out of the queue before it runs, so a callee may push more work or reset the
        // queue.
        auto callee = std::move(state.lstCallee.front());
        state.lstCallee.pop_front();
        callee();
    }
}

size_t CodePipeline::Pending() { return Current().lstCallee.size(); }

void CodePipeline::ResetInstance() { Current() = State(); }
