// A whole headless race of a shipped level, as the simulator plays it: four racers on foot
// at the start, the bot driving the player's racer and the opponents deciding their shapes.
// The figure to watch is realTimeRatio, game seconds per wall second (target >= 500).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/main/HeadlessGame.h"

namespace {

void BM_ShippedLevelRace(benchmark::State& state) {
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    eng::Resources::SetFilesFixed(true); // as in the simulator
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0, wallSeconds = 0.0;
    uint32_t seed = 1;
    for (auto _ : state) {
        const auto wallBegin = std::chrono::steady_clock::now();
        HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, seed++});
        HeadlessGame::RaceLimits limits;
        limits.gameSeconds = 150.0;
        limits.untilResult = false;
        const auto race = game.PlayRace(level, HeadlessGame::Bot{0.2f, 0.0f, 1}, limits);
        if (!race.setUp) {
            state.SkipWithError("the level could not be set up");
            return;
        }
        gameSeconds += race.seconds;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
    }
    eng::Resources::SetFilesFixed(false);
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["realTimeRatio"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
// Level 1 (plain road and stairs), 12 (meadows), 20 (swamp and three rope bridges), 30 (two
// rope bridges), 35 (snow and three rope bridges, the simulator's slowest), 47 (every hazard).
BENCHMARK(BM_ShippedLevelRace)
    ->Arg(1)
    ->Arg(12)
    ->Arg(20)
    ->Arg(30)
    ->Arg(35)
    ->Arg(47)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
