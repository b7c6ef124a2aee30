// How evenly the player's racer moves on screen from frame to frame at 45 frames a second
// over 50 physics steps: "drawn" is the pose the renderer draws (between the last two
// steps), "stepped" where the last step left the body. Counters: the largest departure of
// one frame's forward movement from the average of the nine frames around it, in percent
// (target: drawn <= 5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/MotionInterpolation.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/LevelData.h"
#include "game/race/GameControl.h"
#include "game/vehicles/PlayerControl.h"

namespace {

using PCT = PlayerControlType;

// Plain road only: the racer holds one speed, so any unevenness is the frame schedule's.
LevelData FlatTrack() {
    LevelData level;
    level.level = 1;
    level.playerInfo = "2";
    level.randWeight = "1";
    for (int i = 0; i < 40; ++i) level.roadInfo += std::string(i ? "," : "") + "1";
    return level;
}

double WorstDeparturePercent(const std::vector<double>& moves) {
    double worst = 0.0;
    for (size_t i = 4; i + 4 < moves.size(); ++i) {
        double sum = 0.0;
        for (size_t j = i - 4; j <= i + 4; ++j) sum += moves[j];
        const double average = sum / 9.0;
        if (average > 1e-6) worst = std::max(worst, std::abs(moves[i] - average) / average * 100.0);
    }
    return worst;
}

void BM_DrawnMotionEvenness(benchmark::State& state) {
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    HeadlessGame game{{KORVEL_ASSETS_DIR, {}, std::nullopt, 7u}};
    game.Runner().SetFrameSeconds(1.0 / 45.0);
    double drawnWorst = 0.0, steppedWorst = 0.0;
    for (auto _ : state) {
        GameControl::SetRaceOverride(GameControl::RaceOverride{
            FlatTrack(), {{PCT::Normal, PlayerType::Car}, {PCT::Ai_1, PlayerType::Car},
                          {PCT::Ai_2, PlayerType::Car}, {PCT::Ai_3, PlayerType::Car}}});
        if (!game.LoadScene("Demo") || !GameControl::inst()) {
            state.SkipWithError("the race could not be set up");
            return;
        }
        GameControl::inst()->StartGame();
        game.Runner().RunSeconds(3.0); // up to speed
        const eng::Transform& body = GameControl::inst()->GetPlayer(PCT::Normal)->GetTransform();
        const auto& motion = eng::MotionInterpolation::Main();
        std::vector<double> drawn, stepped;
        double lastDrawn = motion.RenderMatrix(body)[3].z, lastStepped = body.Position().z;
        for (int frame = 0; frame < 135; ++frame) {
            game.Runner().Step();
            const double d = motion.RenderMatrix(body)[3].z, s = body.Position().z;
            drawn.push_back(d - lastDrawn);
            stepped.push_back(s - lastStepped);
            lastDrawn = d;
            lastStepped = s;
        }
        drawnWorst = std::max(drawnWorst, WorstDeparturePercent(drawn));
        steppedWorst = std::max(steppedWorst, WorstDeparturePercent(stepped));
    }
    state.counters["drawn_departure_pct"] = drawnWorst;
    state.counters["stepped_departure_pct"] = steppedWorst;
}
BENCHMARK(BM_DrawnMotionEvenness)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
