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
    KorvelModel::inst().SetLevel(level);
    EXPECT_TRUE(game.LoadScene("Demo"));
    auto* control = GameControl::inst();
    std::vector<glm::vec3> trace;
    if (!control) return trace;
    std::optional<bool> result;
    control->onShowFinish = [&](bool w) { result = w; };
    game.Runner().SetFrameSeconds(0.02); // one physics step per frame
    control->StartGame();
    for (int frame = 0; frame < 50 * 120 && !result; ++frame) {
        game.Runner().Step();
        for (auto ctrl : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                          PlayerControlType::Ai_3})
            trace.push_back(control->GetPlayerPos(ctrl));
    }
    if (won) *won = result;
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
