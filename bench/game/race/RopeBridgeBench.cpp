// One physics step of the race world of level 20 (three rope bridges) before the start, with
// every bridge kept awake as racers keep them while they cross, against the same world asleep.
// The difference is what one swinging bridge costs per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Clock.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"

namespace {

void BridgeWorldStep(benchmark::State& state, bool awake) {
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    eng::Resources::SetFilesFixed(true);
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1u});
    KorvelModel::inst().SetLevel(20);
    GameControl* control = game.LoadScene("Demo") ? GameControl::inst() : nullptr;
    if (!control) {
        state.SkipWithError("the level could not be set up");
        return;
    }
    std::vector<eng::Rigidbody*> planks;
    for (auto* body : control->GetGameObject()->GetComponentsInChildren<eng::Rigidbody>())
        if (body->GetGameObject()->Name().starts_with("Plank")) planks.push_back(body);
    if (planks.empty()) {
        state.SkipWithError("no rope bridge on the level");
        return;
    }
    auto& world = eng::PhysicsWorld::Main();
    for (int i = 0; i < 500; ++i) world.Step(eng::Clock::kFixedDeltaTime); // settled
    for (auto _ : state) {
        if (awake)
            for (auto* plank : planks) plank->AddForce(glm::vec3(0.0f), eng::ForceMode::Force);
        world.Step(eng::Clock::kFixedDeltaTime);
        world.DispatchContacts();
    }
    eng::Resources::SetFilesFixed(false);
    state.counters["planks"] = static_cast<double>(planks.size());
}

void BM_RopeBridgesAwakeStep(benchmark::State& state) {
    BridgeWorldStep(state, true);
}
void BM_RopeBridgesAsleepStep(benchmark::State& state) {
    BridgeWorldStep(state, false);
}
BENCHMARK(BM_RopeBridgesAwakeStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeBridgesAsleepStep)->Unit(benchmark::kMicrosecond);

} // namespace
