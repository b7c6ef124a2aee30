/*
 * Checks that the bot picks the shape the track ahead calls for once its reaction time is over,
 * and records the pick in Changes(). Race sets up the track and the level's shapes, and StartGame
 * must follow before the bot acts. The bot is driven either by the frame loop through Attach or by
 * hand through Step.
 */
#include <gtest/gtest.h>

#include "game/race/PlayerBot.h"
#include "game/race/ShapeRaceFixture.h"
#include "support/LogCapture.h"

namespace {

using PT = PlayerType;
using PCT = PlayerControlType;
using PlayerBotTest = test::ShapeRaceFixture;

// Asks the player rather than the bot, so a recorded pick is also seen to have reached the game.
PlayerType Changing(GameControl* gc) { return gc->GetPlayer(PCT::Normal)->ChangePlayerType(); }

TEST_F(PlayerBotTest, TakesTheNeededShapeAfterTheReactionTimeAndNotBefore) {
    Race("100", "2,1"); // on foot at z 2, Normal ground ahead: the need is Car
    gc->StartGame();
    PlayerBot bot(gc, 0.3f);
    bot.Attach(loop);
    runner.RunSeconds(0.26);
    EXPECT_EQ(Changing(gc), PT::None) << "not before the reaction time";
    EXPECT_TRUE(bot.Changes().empty());
    // 0.26 + 0.1 = 0.36 seconds, now past the reaction time of 0.3.
    runner.RunSeconds(0.1);
    EXPECT_EQ(Changing(gc), PT::Car);
    ASSERT_EQ(bot.Changes().size(), 1u);
    const PlayerBot::Change& change = bot.Changes()[0];
    EXPECT_NEAR(change.time, 0.3, 0.03);
    EXPECT_EQ(change.roadIndex, 0);
    EXPECT_EQ(change.playerType, PT::Car);
    EXPECT_FALSE(change.isMistake);

    gc->OnDestroyEventComplete(PCT::Normal);
    // A full second is over three reaction times, long enough for an unwanted second change to
    // show.
    runner.RunSeconds(1.0);
    EXPECT_EQ(bot.Changes().size(), 1u) << "the right shape is kept";
}

TEST_F(PlayerBotTest, AMistakeTakesAnotherShapeOfTheLevelWhenThereIsOne) {
    struct Case {
        const char* shapes;
        PlayerType expected;
        bool isMistake;
    };
    // With a mistake rate of 1 the bot errs whenever it can. Shapes 2,1 leave Boat as the one
    // wrong pick; 2 alone leaves none, so it takes Car and the change is not marked as a mistake.
    for (auto c : {Case{"2,1", PT::Boat, true}, Case{"2", PT::Car, false}}) {
        SCOPED_TRACE(c.shapes);
        Race("100", c.shapes);
        gc->StartGame();
        PlayerBot bot(gc, 0.0f, 1.0f, 3);
        bot.Step(0.02f);
        ASSERT_EQ(bot.Changes().size(), 1u);
        EXPECT_EQ(bot.Changes()[0].playerType, c.expected);
        EXPECT_EQ(bot.Changes()[0].isMistake, c.isMistake);
        EXPECT_EQ(Changing(gc), c.expected);
    }
}

TEST_F(PlayerBotTest, WaitsForTheRaceAndLeavesTheRacesOwnDrawsAlone) {
    Race("100", "2,1,3");
    PlayerBot bot(gc, 0.0f, 0.5f, 11);
    bot.Step(1.0f);
    EXPECT_TRUE(bot.Changes().empty()) << "not before the start";
    gc->StartGame();
    eng::Random::InitState(9);
    for (int i = 0; i < 20; ++i) {
        bot.Step(0.02f);
        gc->OnDestroyEventComplete(PCT::Normal);
    }
    EXPECT_FALSE(bot.Changes().empty());
    // This equals the first draw after reseeding below only if the bot took nothing from the
    // shared generator during the 20 steps.
    const uint32_t next = eng::Random::NextU32();
    eng::Random::InitState(9);
    EXPECT_EQ(eng::Random::NextU32(), next);
}

TEST_F(PlayerBotTest, EndsTheWingTutorialFreezeOnUnscaledTime) {
    Race("100-2", "2,6"); // standing where the track steps down: the need is Wing
    Put(PCT::Normal, 12.0f);
    gc->StartGame();
    PlayerBot bot(gc, 0.3f);
    bot.Attach(loop);
    runner.RunFrames(2);
    ASSERT_EQ(eng::Clock::Main().timeScale(), 0.0f) << "the tutorial froze the race";
    // Scaled time stands still at timeScale 0, so the reaction time has to run on unscaled time:
    // 0.2 is too short, and the second 0.2 passes 0.3.
    runner.RunSeconds(0.2);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 0.0f);
    runner.RunSeconds(0.2);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f);
    EXPECT_EQ(Changing(gc), PT::Wing);
    EXPECT_TRUE(KorvelModel::inst().HasGuideWing());
}

TEST_F(PlayerBotTest, OutOfRangeSettingsAreLoggedAndClamped) {
    test::LogCapture log;
    PlayerBot bot(nullptr, -1.0f, 2.0f);
    EXPECT_EQ(bot.Reaction(), 0.0f);
    EXPECT_EQ(bot.Mistake(), 1.0f);
    // A bot without a GameControl can still be stepped; it records nothing.
    bot.Step(0.02f);
    EXPECT_TRUE(bot.Changes().empty());
    EXPECT_TRUE(log.Has("@PlayerBot->PlayerBot reaction", eng::LogLevel::Warning)) << log.All();
    EXPECT_TRUE(log.Has("@PlayerBot->PlayerBot mistake rate", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("@PlayerBot->PlayerBot no GameControl", eng::LogLevel::Warning));
}

} // namespace
