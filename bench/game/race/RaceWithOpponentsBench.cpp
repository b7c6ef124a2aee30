// A whole headless race of a shipped level, as the simulator plays it: four racers on foot
// at the start, the bot driving the player's racer and the opponents deciding their shapes.
// The figure to watch is realTimeRatio, game seconds per wall second (target >= 500).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/PlayerBot.h"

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
        KorvelModel::inst().SetLevel(level);
        GameControl* control = game.LoadScene("Demo") ? GameControl::inst() : nullptr;
        if (!control || control->RoadItems().empty()) {
            state.SkipWithError("the level could not be set up");
            return;
        }
        std::optional<bool> won;
        control->onShowFinish = [&](bool result) { won = result; };
        PlayerBot bot(control, 0.2f);
        bot.Attach(game.Loop());
        control->StartGame();
        const double begin = game.Time();
        game.Runner().RunUntil([&] { return control->GameState() == GameProcessState::End; }, 150 * 45);
        gameSeconds += game.Time() - begin;
        bot.Detach();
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
