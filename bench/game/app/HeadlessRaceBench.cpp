// Whole races on the shipped templates: one frame of a four-racer race on a 40-segment
// track (target < 50 µs median) and a whole race against the clock (target >= 500x real
// time). Every racer is a car on ground that suits cars, so nobody changes shape.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/LevelData.h"
#include "game/race/GameControl.h"

namespace {

using PCT = PlayerControlType;

// 40 segments: plain road, slopes up and down, stairs down and rails.
LevelData CarTrack() {
    LevelData level;
    level.level = 1;
    level.playerInfo = "2";
    level.randWeight = "1";
    for (int lap = 0; lap < 4; ++lap)
        level.roadInfo += std::string(lap ? "," : "") + "1,2,12,1,13,3,9,35,1,14";
    return level;
}

struct Race {
    HeadlessGame game{{KORVEL_ASSETS_DIR, {}, std::nullopt, 7u}};

    Race() {
        // One physics step per frame, so a frame is exactly one step and its updates.
        game.Runner().SetFrameSeconds(0.02);
    }
    static void Override() {
        GameControl::SetRaceOverride(GameControl::RaceOverride{
            CarTrack(), {{PCT::Normal, PlayerType::Car}, {PCT::Ai_1, PlayerType::Car},
                         {PCT::Ai_2, PlayerType::Car}, {PCT::Ai_3, PlayerType::Car}}});
    }
    // Set up and started, for stepping frame by frame.
    bool Start() {
        Override();
        if (!game.LoadScene("Demo") || !GameControl::inst()) return false;
        GameControl::inst()->StartGame();
        return true;
    }
    bool Over() const { return GameControl::inst()->GameState() == GameProcessState::End; }
};

void BM_RaceFrameFourRacers(benchmark::State& state) {
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    Race race;
    if (!race.Start()) {
        state.SkipWithError("the race could not be set up");
        return;
    }
    race.game.Runner().RunSeconds(1.0); // past the start, everybody moving
    for (auto _ : state) {
        if (race.Over()) {
            state.PauseTiming();
            race.Start();
            race.game.Runner().RunSeconds(1.0);
            state.ResumeTiming();
        }
        race.game.Runner().Step();
    }
}
BENCHMARK(BM_RaceFrameFourRacers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WholeRaceFourRacers(benchmark::State& state) {
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    Race race;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        Race::Override();
        // The race alone, as in the frame benchmark: loading the scene is not counted.
        auto wallBegin = std::chrono::steady_clock::now();
        HeadlessGame::RaceLimits limits;
        limits.beforeStart = [&](GameControl&) {
            wallBegin = std::chrono::steady_clock::now();
            return true;
        };
        const auto result = race.game.PlayRace(0, std::nullopt, limits);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
        if (!result.ended) {
            state.SkipWithError("the race could not be set up or did not end");
            return;
        }
        gameSeconds += result.seconds;
    }
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["realTimeRatio"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_WholeRaceFourRacers)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
