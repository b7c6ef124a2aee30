/*
 * Races a bot through a level, turns the race into replay text, then plays that text in a fresh
 * headless game and demands the same result, shape changes and racer positions. Both runs hook
 * afterStep to collect a trace, so they can be compared step by step. The replay player has to
 * begin before the race, attach to the loop before the start and be stepped after each physics
 * step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/main/HeadlessGame.h"
#include "game/race/GameControl.h"
#include "game/race/Replay.h"
#include "game/race/ReplayPlayer.h"

namespace {

constexpr PlayerControlType kRacers[] = {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                                         PlayerControlType::Ai_3};

// Appends four positions in kRacers order, so entry i belongs to step i / 4 and racer i % 4.
void TraceStep(std::vector<glm::vec3>& trace) {
    for (auto ctrl : kRacers) trace.push_back(GameControl::inst()->GetPlayerPos(ctrl));
}

struct Played {
    HeadlessGame::RaceResult result;
    std::vector<glm::vec3> trace; // every racer after every physics step
    RaceRecord record;
};

// The bot plays the level with mistakes; its race is written out as a replay file's text.
Played PlayWithBot(int level, uint32_t seed, std::string& json) {
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, seed});
    Played played;
    HeadlessGame::RaceLimits limits;
    limits.afterStep = [&] { TraceStep(played.trace); };
    played.result = game.PlayRace(level, HeadlessGame::Bot{0.3f, 0.35f, seed * 31u}, limits);
    // The record comes from the live GameControl, so it is taken while this function's game still
    // exists.
    played.record = GameControl::inst()->Record();
    json = Replay::Of(played.record).ToJson();
    return played;
}

// Another process's worth of game, at another level and seed, plays the file.
Played PlayReplay(const std::string& json) {
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 12345u});
    std::string error;
    auto replay = Replay::Parse(json, error);
    EXPECT_TRUE(replay) << error;
    Played played;
    if (!replay) return played;
    ReplayPlayer player(*replay);
    EXPECT_TRUE(player.Begin());
    HeadlessGame::RaceLimits limits;
    limits.beforeStart = [&](GameControl&) {
        player.Attach(game.Loop());
        return true;
    };
    limits.afterStep = [&] {
        // The player steps before the positions are read, so whatever it changes shows in the
        // trace entry of the same step.
        player.Step();
        TraceStep(played.trace);
    };
    // Level 0 and no bot are passed, and this game has a seed of its own, so a matching race has
    // to come from the replay.
    played.result = game.PlayRace(0, std::nullopt, limits);
    player.Detach();
    EXPECT_EQ(player.Refused(), 0);
    EXPECT_TRUE(player.Done());
    played.record = GameControl::inst()->Record();
    EXPECT_EQ(ReplayPlayer::Compare(replay->record, played.record), "");
    return played;
}

TEST(ReplayPlayerTest, AReplayPlaysItsRaceAgainStepForStep) {
    // A plain level, one with the wing tutorial's freeze (a fresh save), one of the loop
    // whose track is drawn from the random road groups.
    for (int level : {3, 5, 60}) {
        SCOPED_TRACE(level);
        std::string json;
        const Played original = PlayWithBot(level, 40u + static_cast<uint32_t>(level), json);
        ASSERT_TRUE(original.result.ended);
        ASSERT_FALSE(original.record.changes.empty());
        if (level == 5) {
            EXPECT_TRUE(original.record.wingTutorial);
            EXPECT_NE(json.find("\"wingTutorial\": true"), std::string::npos);
        }
        if (level == 60) {
            EXPECT_TRUE(original.record.randTrack);
        }

        const Played again = PlayReplay(json);
        EXPECT_EQ(again.result.rank, original.result.rank);
        EXPECT_EQ(again.result.won, original.result.won);
        EXPECT_DOUBLE_EQ(again.result.seconds, original.result.seconds);
        ASSERT_EQ(again.trace.size(), original.trace.size());
        // The trace size stands for "no difference". Positions are compared exactly and the loop
        // stops at the first mismatch: index 4002 would be reported as racer 2 at step 1000.
        size_t firstDiff = again.trace.size();
        for (size_t i = 0; i < again.trace.size() && firstDiff == again.trace.size(); ++i)
            if (again.trace[i] != original.trace[i]) firstDiff = i;
        EXPECT_EQ(firstDiff, again.trace.size()) << "racer " << firstDiff % 4 << " differs at step " << firstDiff / 4;
        ASSERT_EQ(again.record.changes.size(), original.record.changes.size());
        for (size_t i = 0; i < again.record.changes.size(); ++i) {
            EXPECT_EQ(again.record.changes[i].step, original.record.changes[i].step);
            EXPECT_EQ(again.record.changes[i].playerType, original.record.changes[i].playerType);
        }
    }
}

TEST(ReplayPlayerTest, WatchingKeepsTheOverrideOnlyWhileItLasts) {
    std::string json;
    PlayWithBot(2, 9u, json);
    std::string error;
    auto replay = Replay::Parse(json, error);
    ASSERT_TRUE(replay) << error;
    {
        // The inner scope destroys the player before the check below; its destructor has to drop
        // the override that Begin set.
        ReplayPlayer player(*replay);
        ASSERT_TRUE(player.Begin());
        EXPECT_TRUE(GameControl::IsReplaying());
    }
    EXPECT_FALSE(GameControl::IsReplaying()) << "the next race is the player's own";
}

} // namespace
