#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/vehicles/PlayerControl.h"

namespace {

// Every racer's position after every physics step of one race of `level`, played headless.
std::vector<glm::vec3> Trace(int level, uint32_t seed, std::optional<bool>* won = nullptr) {
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, seed});
    std::vector<glm::vec3> trace;
    game.Runner().SetFrameSeconds(0.02); // one physics step per frame
    HeadlessGame::RaceLimits limits;
    limits.gameSeconds = 120.0;
    limits.afterStep = [&] {
        for (auto ctrl : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                          PlayerControlType::Ai_3})
            trace.push_back(GameControl::inst()->GetPlayerPos(ctrl));
    };
    const auto race = game.PlayRace(level, std::nullopt, limits);
    EXPECT_TRUE(race.setUp);
    if (won && race.ended) *won = race.won;
    return trace;
}

TEST(HeadlessGameTest, ARaceOfTheShippedContentRunsToItsFinish) {
    std::optional<bool> won;
    auto trace = Trace(1, 7, &won);
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(won.has_value()) << "the race should end within two minutes of game time";
    float furthest = 0;
    for (auto& p : trace) furthest = std::max(furthest, p.z);
    EXPECT_GT(furthest, 20.0f) << "racers move down the track";
}

TEST(HeadlessGameTest, TheSameSeedPlaysTheSameRaceStepForStep) {
    auto first = Trace(3, 42);
    auto second = Trace(3, 42);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

} // namespace
