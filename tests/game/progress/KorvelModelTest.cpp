/*
 * Checks the progress model against small fixture tables and a private preferences folder: levels,
 * coins, speed upgrades, skins and table loading. The model is a singleton that loads its tables
 * and saved values when first asked for after a reset, so a test writes its preferences or overlay
 * tables before the first Model() call. Persistence is checked through Restart(), which drops the
 * instance and reopens the same preferences. The later tests feed in damaged tables and saved
 * values, and expect a log message and a usable default instead of a failure.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using eng::PlayerPrefs;

namespace {

// The fixture tables in tests/data/progress, fresh preferences in memory, and an overlay
// folder for tests that need a broken or different table.
struct KorvelModelTest : ::testing::Test {
    // GoogleTest runs TearDown before these members are destroyed, so the resource roots and
    // preferences have let go of both folders by the time they go away.
    test::TempDir overlay;
    test::TempDir data;
    void SetUp() override {
        eng::Resources::SetRoots(KORVEL_TEST_DATA "/progress", overlay.Path());
        PlayerPrefs::Open(data.Path());
        // Comes after the roots and preferences are set, so that the next inst() loads from them
        // and not from what an earlier test left behind.
        KorvelModel::ResetInstance();
        // A fixed seed makes the random draws in the coin and speed tests repeat from run to run.
        eng::Random::InitState(1);
    }
    void TearDown() override {
        KorvelModel::ResetInstance();
        PlayerPrefs::OpenInMemory();
        eng::Resources::SetRoots({}, {});
    }
    KorvelModel& Model() { return KorvelModel::inst(); }
    // What the next process would see.
    KorvelModel& Restart() {
        // References taken from Model() earlier belong to the dropped instance; after this call
        // use the returned one or call Model() again.
        KorvelModel::ResetInstance();
        // Closing and reopening the same folder makes the new instance read what was stored there,
        // not what the old one held in memory.
        PlayerPrefs::Close();
        PlayerPrefs::Open(data.Path());
        return KorvelModel::inst();
    }
};

TEST_F(KorvelModelTest, FreshInstallStartsAtLevelOneWithNothingSaved) {
    auto& m = Model();
    EXPECT_EQ(m.GetLevel(), 1);
    EXPECT_EQ(m.GetCoin(), 0);
    EXPECT_FALSE(m.HasGuideWing());
    EXPECT_EQ(m.GetShapeSkinGetInfo().curGetPriority, 1);
    EXPECT_EQ(m.GetShapeSkinId(), 201);
    EXPECT_TRUE(m.GetLoadProblems().empty());
    // Checked after the getters above, so it shows that falling back to a default does not store
    // that default.
    EXPECT_FALSE(PlayerPrefs::HasKey("level")) << "reading writes nothing back";
}

// Rows 6 to 47 are 42 rows, so past 47 the key is 6 + (level - 48) % 42. Level 89 gives 6 + 41 =
// 47, level 90 starts again at 6, and level 131 gives 6 + 83 % 42 = 47.
TEST_F(KorvelModelTest, LevelsPastTheLastAuthoredOneLoopOverRowsSixToFortySeven) {
    struct Case {
        int level, key;
        bool rand;
    };
    for (auto c : {Case{1, 1, false}, Case{47, 47, false}, Case{48, 6, true}, Case{89, 47, true}, Case{90, 6, true},
                   Case{131, 47, true}}) {
        Model().SetLevel(c.level);
        EXPECT_EQ(KorvelModel::GetLevelDataKey(c.level), c.key) << c.level;
        ASSERT_NE(Model().GetCurLevelData(), nullptr) << c.level;
        EXPECT_EQ(Model().GetCurLevelData()->level, c.key);
        EXPECT_EQ(Model().IsRandLevel(), c.rand) << c.level;
    }
    // Level 2 is within the authored range, so its key stays 2; a missing row yields null and no
    // other row stands in for it.
    Model().SetLevel(2);
    EXPECT_EQ(Model().GetCurLevelData(), nullptr) << "no row for level 2 in the fixture";
}

TEST_F(KorvelModelTest, CoinRewardRangesIncludeBothEndsAndNeverPayTheUpperBound) {
    auto& m = Model();
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(m.GetCurLevelRandRewardCoin(1), 50) << "equal bounds give exactly that amount";
        EXPECT_EQ(m.GetCurLevelRandRewardCoin(2), 50) << "maxLevel is inclusive";
        ++seen[m.GetCurLevelRandRewardCoin(10)];
    }
    // The size is compared before the lookups below, because operator[] inserts a missing amount
    // and would change the count.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[10], 0);
    EXPECT_GT(seen[11], 0) << "the first matching row wins, never the 1000-coin one";
    // A level that no row covers pays nothing.
    EXPECT_EQ(m.GetCurLevelRandRewardCoin(100), 0);
}

TEST_F(KorvelModelTest, CoinsChangeOnlyForPositiveAmountsAndMayGoNegative) {
    // Clears the listeners before counting, so only the two added here respond.
    Message::ResetInstance();
    int got = 0, used = 0;
    Message::AddListener(MsgType::GET_COIN, Listener([&](const std::any&) { ++got; }));
    Message::AddListener(MsgType::USE_COIN, Listener([&](const std::any&) { ++used; }));
    auto& m = Model();
    m.AddCoin(0, true);
    m.UseCoin(-5);
    EXPECT_EQ(m.GetCoin(), 0);
    EXPECT_EQ(got + used, 0) << "nothing changed, nothing sent";
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    m.AddCoin(30, false);
    EXPECT_EQ(got, 0) << "GET_COIN only when asked to notify";
    // A reward adds to the same balance: 30 + 5 = 35, and spending 55 below leaves -20. Spending
    // is not refused for lack of coins.
    m.GiveRewardCoin(5, true);
    EXPECT_EQ(got, 1);
    m.UseCoin(55);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(m.GetCoin(), -20);
    EXPECT_EQ(Restart().GetCoin(), -20);
    // The listeners capture local counters by reference, so they must be gone before this function
    // returns.
    Message::ResetInstance();
}

TEST_F(KorvelModelTest, OpponentRowsExcludeMaxLevelAndSpeedIsDrawnByWeight) {
    auto& m = Model();
    m.SetLevel(4);
    ASSERT_NE(m.GetAiChangeData(), nullptr);
    EXPECT_EQ(m.GetAiChangeData()->earlyRate, 20);
    // Level 5 already belongs to the next row, so here maxLevel is exclusive, unlike in the coin
    // reward table.
    m.SetLevel(5);
    EXPECT_EQ(m.GetAiChangeData()->earlyRate, 60);
    EXPECT_EQ(m.GetAiSpeedData(), nullptr) << "all weights 0";
    m.SetLevel(100);
    EXPECT_EQ(m.GetAiChangeData(), nullptr);

    m.SetLevel(1);
    int fast = 0;
    // Each draw adds 1 when the chosen row has a positive speed increase. The result is
    // dereferenced unchecked, which relies on level 1 having a row with a weight above 0.
    for (int i = 0; i < 4000; ++i) fast += m.GetAiSpeedData()->incSpeedVal > 0;
    // With 4000 draws the standard deviation of the share is about 0.007, so a tolerance of 0.03
    // is more than four of them.
    EXPECT_NEAR(fast / 4000.0, 0.75, 0.03);
}

TEST_F(KorvelModelTest, UpgradeOfferGoesByLowestNextLevelInTableOrder) {
    auto& m = Model();
    // Reduces the offered rows to shape and level, so that both the choice and its order can be
    // compared at once.
    auto shapes = [&] {
        std::vector<std::pair<PlayerType, int>> out;
        for (auto* row : m.GetCanUpgradeDataList()) out.emplace_back(row->playerType, row->playerLevel);
        return out;
    };
    using P = PlayerType;
    EXPECT_EQ(shapes(), (std::vector<std::pair<P, int>>{{P::Car, 1}, {P::Boat, 1}, {P::Wing, 1}}))
        << "the plane's step needs level 5";

    m.AddCoin(1000, false);
    // The second argument is the level reached, not a number of steps, and the third is the price:
    // the car goes straight from 0 to 2 and 1000 - 300 leaves 700 coins.
    m.UpgradePlayerSpeedLevel(P::Car, 2, 300);
    m.UpgradePlayerSpeedLevel(P::Boat, 1, 0);
    m.UpgradePlayerSpeedLevel(P::Wing, 1, 0);
    m.UpgradePlayerSpeedLevel(P::Zuandiji, 1, 0);
    EXPECT_EQ(m.GetCoin(), 700);
    EXPECT_FLOAT_EQ(m.GetPlayerSpeedRate(P::Car), 0.10f);
    EXPECT_FLOAT_EQ(m.GetPlayerSpeedRate(P::Plane), 0.0f);
    EXPECT_EQ(shapes(), (std::vector<std::pair<P, int>>{{P::Boat, 2}, {P::Car, 3}}))
        << "the car's level-3 row comes only at candidate level 3; shapes at their last step are not offered";

    // The plane is still at 0, so once level 5 admits it, its next level 1 sorts ahead of the
    // boat's 2 and the car's 3.
    m.SetLevel(5);
    EXPECT_EQ(shapes(), (std::vector<std::pair<P, int>>{{P::Plane, 1}, {P::Boat, 2}, {P::Car, 3}}));
}

TEST_F(KorvelModelTest, UpgradesAndSkinsSurviveARestartInTheirSavedForm) {
    auto& m = Model();
    m.UpgradePlayerSpeedLevel(PlayerType::Car, 2, 0);
    // Two calls bring a skin from 0 to 1.0, at which point it is worn; getCnt counts both calls.
    m.AddShapeSkinGetRate(201);
    m.AddShapeSkinGetRate(201);
    m.UpdateGuideWing();
    m.AddLevel();
    // Only the shape that was upgraded is stored, under its name; shapes still at 0 are left out.
    EXPECT_EQ(PlayerPrefs::GetString("speed_upgrade"), R"({"Car":2})");

    auto& after = Restart();
    EXPECT_EQ(after.GetLevel(), 2);
    EXPECT_EQ(after.GetPlayerSpeedLevel(PlayerType::Car), 2);
    EXPECT_FLOAT_EQ(after.GetShapeShikGetRate(201), 1.0f);
    EXPECT_EQ(after.GetShapeSkinType(PlayerType::Car), ShapeSkinType::Skin1);
    EXPECT_EQ(after.GetShapeSkinGetInfo().getCnt, 2);
    EXPECT_TRUE(after.HasGuideWing());
}

// A skin id is the shape's number times 100 plus the skin's number, so 201 and 202 are the car's
// two skins. The fixture's earning order is 201, 101, 202, at priorities 1 to 3.
TEST_F(KorvelModelTest, AClearedSkinIsWornNoMoreAndComesBackInTheEarningOrder) {
    auto& m = Model();
    auto complete = [&](int id) { m.AddShapeSkinGetRate(id), m.AddShapeSkinGetRate(id); };
    complete(201);
    m.ClearShapeSkinGetRate(201); // declined
    EXPECT_EQ(m.GetShapeSkinType(PlayerType::Car), ShapeSkinType::Normal);
    m.ChangeNextPriority();
    EXPECT_EQ(m.GetShapeSkinId(), 101);
    complete(101);
    m.ChangeNextPriority();
    EXPECT_EQ(m.GetShapeSkinId(), 202);
    complete(202);
    EXPECT_EQ(m.GetShapeSkinType(PlayerType::Car), ShapeSkinType::Skin2);
    // From priority 3 the search goes round to 1, because clearing put 201 back among the
    // unfinished skins.
    m.ChangeNextPriority();
    EXPECT_EQ(m.GetShapeSkinId(), 201) << "wraps to the declined first skin";
    complete(201);
    m.ClearShapeSkinGetRate(201); // declined again: the rest are complete
    // Although 201 is unfinished again, it is the current skin and is not picked anew. With 101
    // and 202 complete the priority moves to 4, one past the last skin, where the id is 0.
    m.ChangeNextPriority();
    EXPECT_EQ(m.GetShapeSkinGetInfo().curGetPriority, 4);
    EXPECT_EQ(m.GetShapeSkinId(), 0) << "no skin is offered any more";
}

TEST_F(KorvelModelTest, TheEarningOrderEndsAtTheFirstMissingKey) {
    // Has to be written before Model() is called, since the tables are read then. It takes the
    // place of the fixture's table of the same name.
    overlay.Write("bundle/skinData.json", R"({"1": {"playerType": 2, "skinType": 1},
        "2": {"playerType": 1, "skinType": 1}, "4": {"playerType": 3, "skinType": 1}})");
    auto& m = Model();
    // Moving on does not require the current skin to be complete: 201 has no progress here.
    m.ChangeNextPriority();
    EXPECT_EQ(m.GetShapeSkinId(), 101);
    m.ChangeNextPriority();
    EXPECT_EQ(m.GetShapeSkinId(), 201) << "3 is missing: back to 1, 4 is never reached";
}

TEST_F(KorvelModelTest, TemplatePathsComeFromTheResourceTables) {
    auto& m = Model();
    EXPECT_EQ(m.GetRoadPrefabPath(2), "Prefabs/Roads/Road_Pool_12");
    EXPECT_EQ(m.GetBlockPrefabPath(0), "Prefabs/Roads/Block_Wood");
    // A key without a row, whether too high or negative, gives an empty path.
    EXPECT_EQ(m.GetRoadPrefabPath(99), "");
    EXPECT_EQ(m.GetBlockPrefabPath(-1), "");
}

TEST_F(KorvelModelTest, UnreadableSavedValuesWarnUseDefaultsAndAreKeptUntilChanged) {
    PlayerPrefs::SetString("speed_upgrade", "{not json");
    PlayerPrefs::SetString("shape_skin_get_process", R"({"201": 1.0, "101": "half"})");
    PlayerPrefs::SetString("shape_skin_get_info", R"({"curGetPriority": "two", "getCnt": 3})");
    PlayerPrefs::SetString("level", "seven");
    // Must exist before Model(), because the warnings are logged while the saved values load.
    test::LogCapture log;
    auto& m = Model();
    EXPECT_TRUE(log.Has("\"speed_upgrade\"", eng::LogLevel::Warning)) << log.All();
    EXPECT_TRUE(log.Has("\"shape_skin_get_info\"", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("\"101\"", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("\"level\"", eng::LogLevel::Warning));
    EXPECT_EQ(m.GetLevel(), 1);
    EXPECT_EQ(m.GetPlayerSpeedLevel(PlayerType::Car), 0);
    EXPECT_FLOAT_EQ(m.GetShapeShikGetRate(201), 1.0f) << "the readable members are kept";
    EXPECT_EQ(m.GetShapeSkinGetInfo().curGetPriority, 1);
    EXPECT_EQ(PlayerPrefs::GetString("speed_upgrade"), "{not json");
    EXPECT_EQ(PlayerPrefs::GetString("level"), "seven");

    // The first change writes the model's own state over the unreadable text, so only the boat's
    // level remains.
    m.UpgradePlayerSpeedLevel(PlayerType::Boat, 1, 0);
    EXPECT_EQ(PlayerPrefs::GetString("speed_upgrade"), R"({"Boat":1})");
}

TEST_F(KorvelModelTest, SavedValuesOutsideTheirRangeArePulledInWithAWarningAndKeptUntilChanged) {
    for (int level : {0, -5, INT_MIN}) {
        PlayerPrefs::SetInt("level", level);
        test::LogCapture log;
        // Restart() is needed on each pass, as the instance from the previous pass has already
        // loaded its level.
        EXPECT_EQ(Restart().GetLevel(), 1) << level;
        EXPECT_NE(Model().GetCurLevelData(), nullptr) << "a race can be set up";
        EXPECT_TRUE(log.Has("\"level\" is " + std::to_string(level), eng::LogLevel::Warning)) << log.All();
        EXPECT_EQ(PlayerPrefs::GetInt("level"), level);
    }
    // 1e39 is beyond the largest float, about 3.4e38, and would turn into infinity, which JSON
    // cannot represent as a number. Progress is held between 0 and 1, so it loads as 1.0 and -2 as
    // 0.
    PlayerPrefs::SetString("shape_skin_get_process", R"({"201": 1e39, "101": -2, "202": 0.5})");
    PlayerPrefs::SetString("speed_upgrade", R"({"Car": 2147483647, "Boat": -1, "Weeder": 9})");
    PlayerPrefs::SetString("shape_skin_get_info", R"({"curGetPriority": 0, "getCnt": -4})");
    PlayerPrefs::SetInt("guide_wing_info", -3);
    test::LogCapture log;
    auto& m = Restart();
    for (const char* what : {"\"shape_skin_get_process\" member \"201\"", "\"speed_upgrade\" member \"Car\"",
                             "\"shape_skin_get_info\" member \"getCnt\"", "\"guide_wing_info\""})
        EXPECT_TRUE(log.Has(what, eng::LogLevel::Warning)) << what << "\n" << log.All();
    EXPECT_FLOAT_EQ(m.GetShapeShikGetRate(201), 1.0f);
    EXPECT_FLOAT_EQ(m.GetShapeShikGetRate(101), 0.0f);
    EXPECT_FLOAT_EQ(m.GetShapeShikGetRate(202), 0.5f);
    EXPECT_EQ(m.GetPlayerSpeedLevel(PlayerType::Car), 3) << "the table's last step, with its bonus";
    EXPECT_FLOAT_EQ(m.GetPlayerSpeedRate(PlayerType::Car), 0.15f);
    EXPECT_EQ(m.GetPlayerSpeedLevel(PlayerType::Boat), 0);
    EXPECT_EQ(m.GetPlayerSpeedLevel(PlayerType::Weeder), 9) << "no rows in this table: kept";
    EXPECT_EQ(m.GetShapeSkinGetInfo().curGetPriority, 1);
    EXPECT_EQ(m.GetShapeSkinGetInfo().getCnt, 0);
    EXPECT_FALSE(m.HasGuideWing());
    EXPECT_EQ(PlayerPrefs::GetString("shape_skin_get_process"), R"({"201": 1e39, "101": -2, "202": 0.5})");

    m.AddShapeSkinGetRate(202);
    m.AddShapeSkinGetRate(202); // past complete: stays within its range
    // One change to 202 writes the whole map, so the corrected values of 101 and 201 replace the
    // stored ones too.
    EXPECT_EQ(PlayerPrefs::GetString("shape_skin_get_process"), R"({"101":0.0,"201":1.0,"202":1.0})")
        << "written back as numbers, never as null";
}

// Each counter starts at or near INT_MAX, where a plain addition would be signed overflow, which
// is undefined in C++.
TEST_F(KorvelModelTest, SumsOfSavedNumbersStopAtTheEndsOfInt) {
    PlayerPrefs::SetInt("level", INT_MAX);
    PlayerPrefs::SetInt("coin", INT_MAX - 10);
    PlayerPrefs::SetString("shape_skin_get_info", R"({"curGetPriority": 2147483647, "getCnt": 2147483647})");
    auto& m = Restart();
    m.AddLevel();
    EXPECT_EQ(m.GetLevel(), INT_MAX);
    m.AddCoin(100, false);
    EXPECT_EQ(m.GetCoin(), INT_MAX);
    m.AddShapeSkinGetRate(201);
    EXPECT_EQ(m.GetShapeSkinGetInfo().getCnt, INT_MAX);
    m.ChangeNextPriority();
    EXPECT_EQ(m.GetShapeSkinGetInfo().curGetPriority, 1) << "past the end wraps to the first skin still to earn";
    EXPECT_EQ(Restart().GetCoin(), INT_MAX);

    // Model() is fetched anew because m refers to the instance from before the Restart() above.
    // The balance goes from INT_MAX to 0, then to -INT_MAX; the third call would pass INT_MIN and
    // stops there.
    for (int i = 0; i < 3; ++i) Model().UseCoin(INT_MAX);
    EXPECT_EQ(Model().GetCoin(), INT_MIN);
    EXPECT_EQ(Restart().GetCoin(), INT_MIN);
}

TEST_F(KorvelModelTest, BadTablesAreReportedByNameRowAndKeyAndBadRowsSkipped) {
    // A package of its own, without the block table.
    test::TempDir broken;
    // The doubled comma sits on the second line of the text, which is the line number the message
    // has to give.
    broken.Write("bundle/levelData.json", "{\n  \"1\": {\"level\": 1,,}\n}");
    broken.Write("bundle/aiChangeData.json", R"([
        {"minLevel": 1, "maxLevel": "ten", "earlyRate": 20},
        {"minLevel": 1, "maxLevel": 10, "bonus": true}])");
    broken.Write("bundle/coinRewardData.json", R"({"1": {}})");
    // The remaining tables are present but empty, each with the outer type its loader expects,
    // which leaves blockResData as the missing one.
    for (auto t : {"speedUpgradeData", "randRoadData", "aiSpeedData"}) broken.Write(std::string("bundle/") + t + ".json", "[]");
    for (auto t : {"skinData", "roadResData"}) broken.Write(std::string("bundle/") + t + ".json", "{}");
    eng::Resources::SetRoots(broken.Path());

    test::LogCapture log;
    auto& m = Model();
    auto problems = m.GetLoadProblems();
    auto has = [&](const std::string& part) {
        for (auto& p : problems)
            if (p.Text().find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("bundle/levelData: not valid JSON at line 2, column")) << log.All();
    EXPECT_TRUE(has("bundle/aiChangeData row [0] key \"maxLevel\": expected an integer, found the text"));
    EXPECT_TRUE(has("bundle/coinRewardData: expected an array of rows"));
    EXPECT_TRUE(has("bundle/blockResData: table is missing"));
    // Each load problem is logged exactly once as an error, so the log and the returned list agree
    // in number.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Error), static_cast<int>(problems.size()));

    EXPECT_EQ(m.GetCurLevelData(), nullptr);
    m.SetLevel(3);
    ASSERT_NE(m.GetAiChangeData(), nullptr) << "the bad row is skipped, the good one kept";
    EXPECT_EQ(m.GetAiChangeData()->maxLevel, 10);
    EXPECT_EQ(m.GetAiChangeData()->earlyRate, 0) << "a missing key keeps the default";
    EXPECT_EQ(m.GetCurLevelRandRewardCoin(1), 0);
    EXPECT_EQ(m.GetBlockPrefabPath(0), "");
}

} // namespace
