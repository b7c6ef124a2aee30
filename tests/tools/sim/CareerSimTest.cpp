/*
 * Plays careers on fixed coin and price tables and checks what wins earn and upgrades cost. One
 * test hands race outcomes straight to AfterRace and reads the shared KorvelModel after them;
 * another runs a whole career of simulated races and passes its levels to CareerStats; the last
 * parses the buy policy. In the first, each step builds on the coins and upgrades left by the one
 * before, so its calls cannot be reordered.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "tools/sim/CareerStats.h"
#include "tools/sim/SimCareer.h"

namespace {

// The shipped levels with two tables of its own: every win pays exactly 100 coins; the car's
// first step costs 70 (+20 %), its second 200, on foot's first 80.
const std::string kCareerOverlay = std::string(KORVEL_SIM_TEST_DIR) + "/career_overlay";

} // namespace

TEST(SimCareerTest, WinsPayCoinsExceptASkinWinAndTheCheapestOffersAreBought) {
    HeadlessGame game({KORVEL_ASSETS_DIR, kCareerOverlay, std::nullopt, 1u});
    // The balances below assume a player without saved progress, so the preferences must not be
    // the persistent ones.
    ASSERT_FALSE(eng::PlayerPrefs::IsPersistent());
    KorvelModel& model = KorvelModel::inst();
    // AfterRace adds to these totals instead of setting them: after the third win they hold 100 +
    // 100 earned and 70 + 80 spent, which leaves the balance of 50.
    int earned = 0, spent = 0;

    SimCareer::AfterRace(false, SimCareer::Buy::Cheapest, earned, spent);
    EXPECT_EQ(model.GetLevel(), 1) << "a loss is played again";
    EXPECT_EQ(model.GetCoin(), 0);

    // First win: half a skin, 100 coins, the car's 70-coin step; on foot's 80 is out of reach.
    SimCareer::AfterRace(true, SimCareer::Buy::Cheapest, earned, spent);
    EXPECT_EQ(model.GetLevel(), 2);
    EXPECT_EQ(model.GetCoin(), 30);
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Car), 1);
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Player), 0);
    // The shape still at step 0 gets no entry in the saved text.
    EXPECT_EQ(eng::PlayerPrefs::GetString(KorvelModel::PREFS_KEY_SPEED_UPGRADE, ""), "{\"Car\":1}");

    // Second win completes the skin: declined without a video, so no coins and the next skin.
    const int skin = model.GetShapeSkinId();
    SimCareer::AfterRace(true, SimCareer::Buy::Cheapest, earned, spent);
    EXPECT_EQ(model.GetLevel(), 3);
    EXPECT_EQ(model.GetCoin(), 30);
    EXPECT_EQ(model.GetShapeShikGetRate(skin), 0.0f);
    EXPECT_NE(model.GetShapeSkinId(), skin);

    // Third win: 130 coins buy on foot (80), the car's 200 stays out of reach.
    SimCareer::AfterRace(true, SimCareer::Buy::Cheapest, earned, spent);
    EXPECT_EQ(model.GetCoin(), 50);
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Player), 1);
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Car), 1);
    EXPECT_EQ(earned, 200);
    EXPECT_EQ(spent, 150);

    SimCareer::AfterRace(true, SimCareer::Buy::None, earned, spent);
    EXPECT_EQ(model.GetCoin(), 50) << "a skin win again";
    SimCareer::AfterRace(true, SimCareer::Buy::None, earned, spent);
    EXPECT_EQ(model.GetCoin(), 150) << "nothing bought";
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Car), 1);
}

TEST(SimCareerTest, ACareerRacesEachLevelWithWhatItsWinsBought) {
    SimCareer::Setup setup;
    setup.lastLevel = 3;
    setup.seed = 5;
    setup.reaction = 0.2f;
    setup.assets = kCareerOverlay;
    // The round trip through JSON makes a field that either converter drops fail the checks below.
    const SimCareer::Result career = SimCareer::FromJson(SimCareer::ToJson(SimCareer::Run(setup)));
    ASSERT_EQ(career.error, "");
    ASSERT_EQ(career.levels.size(), 3u);
    struct Arrival {
        int coins, steps;
    };
    // State on arrival at each level. Level 2 starts with 100 - 70 = 30 coins and one step; its
    // win completes the skin and pays nothing, so level 3 starts the same.
    const Arrival expected[] = {{0, 0}, {30, 1}, {30, 1}};
    for (size_t i = 0; i < 3; ++i) {
        const SimCareer::Level& l = career.levels[i];
        SCOPED_TRACE(l.level);
        EXPECT_EQ(l.level, static_cast<int>(i) + 1);
        EXPECT_TRUE(l.won);
        EXPECT_GE(l.attempts, 1);
        EXPECT_TRUE(l.first.built) << l.first.error;
        EXPECT_EQ(l.first.level, l.level);
        EXPECT_EQ(l.coins, expected[i].coins);
        EXPECT_EQ(l.upgradeSteps, expected[i].steps);
    }
    // Level 2 offers car, boat and on foot: one of three at +20 %.
    EXPECT_NEAR(career.levels[1].shapeBonus, 0.2f / 3.0f, 1e-4f);
    // The totals include what follows the last race: level 3's 100 coins and the 80 for the step
    // on foot.
    EXPECT_EQ(career.coinsEarned, 200);
    EXPECT_EQ(career.coinsSpent, 150);

    CareerStats stats(2);
    stats.Add(career.levels[1]);
    // A changed copy serves as a second career: the median of 30 and 90 coins is 60, and the lost
    // level counts as one career ended.
    SimCareer::Level lost = career.levels[1];
    lost.coins = 90;
    lost.won = false;
    lost.attempts = SimCareer::MAX_ATTEMPTS;
    stats.Add(lost);
    EXPECT_EQ(stats.Careers(), 2);
    EXPECT_EQ(stats.Ended(), 1);
    EXPECT_DOUBLE_EQ(stats.MedianCoins(), 60.0);
    EXPECT_DOUBLE_EQ(stats.AttemptsPerCareer(), (career.levels[1].attempts + SimCareer::MAX_ATTEMPTS) / 2.0);
}

TEST(SimCareerTest, TheBuyPolicyParsesStrictly) {
    SimCareer::Buy buy = SimCareer::Buy::None;
    EXPECT_TRUE(SimCareer::ParseBuy("cheapest", buy));
    EXPECT_EQ(buy, SimCareer::Buy::Cheapest);
    EXPECT_TRUE(SimCareer::ParseBuy("none", buy));
    EXPECT_EQ(buy, SimCareer::Buy::None);
    // Matching is exact in case, blanks and length, and a refused text leaves buy at the value of
    // the last successful parse.
    for (const char* bad : {"", "Cheapest", "cheapest ", "all", "none,cheapest"}) {
        EXPECT_FALSE(SimCareer::ParseBuy(bad, buy)) << bad;
        EXPECT_EQ(buy, SimCareer::Buy::None) << "unchanged by " << bad;
    }
}
