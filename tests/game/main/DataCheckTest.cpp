#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/main/DataCheck.h"
#include "game/progress/KorvelModel.h"
#include "support/TempDir.h"

namespace {

struct DataCheckTest : ::testing::Test {
    test::TempDir overlay;
    void SetUp() override { eng::Resources::SetRoots(KORVEL_ASSETS_DIR, overlay.Path()); }
    void TearDown() override {
        KorvelModel::ResetInstance();
        eng::Resources::SetRoots({}, {});
    }
    static std::string Joined(const std::vector<DataProblem>& problems) {
        std::string out;
        for (auto& p : problems) out += p.Text() + "\n";
        return out;
    }
};

TEST_F(DataCheckTest, TheShippedTablesAreSound) {
    auto problems = DataCheck::Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(DataCheckTest, ABrokenOverlayIsReportedWithFileRowKeyAndReason) {
    overlay.Write("bundle/randRoadData.json", R"([
        {"playerType": 2, "roadInfo": "1,12+,3", "randWeight": 1},
        {"playerType": 0, "roadInfo": "9999#77", "randWeight": 1},
        {"playerType": 2, "roadInfo": "1", "randWeight": -2}])");
    overlay.Write("bundle/skinData.json", R"({"1": {"playerType": 2, "skinType": 1}, "3": {"playerType": 2, "skinType": 1}})");
    overlay.Write("bundle/aiChangeData.json", "[{\"minLevel\": 1, \"maxLevel\": 10, \"earlyRate\": 140}");
    auto text = Joined(DataCheck::Run());
    for (auto expected : {
             "bundle/randRoadData row [0] key \"roadInfo\": descriptor \"12+\": height step \"+\" is not a number",
             "bundle/randRoadData row [1] key \"playerType\": shape 0 is not a vehicle shape",
             "bundle/randRoadData row [2] key \"randWeight\": integer -2 is outside 0 to 10000; row skipped",
             "road id 9999 is not in bundle/roadResData",
             "block id 77 is not in bundle/blockResData",
             "bundle/skinData: keys are not consecutive from \"1\"",
             "bundle/skinData row \"3\": skin 201 listed twice",
             "bundle/aiChangeData: not valid JSON at line 1",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
}

// Numbers no field holds and sizes past the limits: each names its table, row and key,
// and the row goes; a number no double holds takes its table with it.
TEST_F(DataCheckTest, NumbersAndSizesPastWhatTheGameHoldsAreReportedAndTheirRowsSkipped) {
    std::string segments1001 = "1";
    for (int i = 0; i < 1000; ++i) segments1001 += ",1";
    auto level = [](int n, const std::string& fields) {
        return "\"" + std::to_string(n) + "\": {\"level\": " + std::to_string(n) +
               R"(, "playerInfo": "2,6", "randWeight": "1,1", "roadInfo": "1", "materialId": 0, )" + fields + "}";
    };
    overlay.Write("bundle/levelData.json",
                  "{" + level(6, R"("randCnt": 4)") + ", " + level(1, R"("randCnt": 2147483647)") + ", " +
                      level(2, R"("randCnt": 0, "roadInfo": ")" + segments1001 + "\"") + ", " +
                      level(3, R"("randCnt": 0, "playerInfo": ")" + std::string(20000, '2') + "\"") + ", " +
                      level(4, R"("randCnt": 2, "randWeight": "2000000000,1")") + ", " +
                      level(5, R"("randCnt": 100)") + ", " +
                      level(7, R"("randCnt": 123456789012345678901234567890123456789012345678901234567890)") + "}");
    overlay.Write("bundle/randRoadData.json", R"([
        {"playerType": 2, "roadInfo": "1,1,1,1,1,1,1,1,1,1,1", "randWeight": 1},
        {"playerType": 6, "roadInfo": "1", "randWeight": 2000000000}])");
    overlay.Write("bundle/coinRewardData.json",
                  R"([{"minLevel": 1, "maxLevel": 1000, "rewardMinCoin": 1, "rewardMaxCoin": 18446744073709551615}])");
    overlay.Write("bundle/aiChangeData.json",
                  R"([{"minLevel": 1, "maxLevel": 1001, "earlyRate": 1099511627776, "metaRate": 0, "laterRate": 0}])");
    overlay.Write("bundle/aiSpeedData.json",
                  R"([{"minLevel": 1, "maxLevel": 1001, "incSpeedWeight": 1, "incSpeedVal": 1e39}])");
    overlay.Write("bundle/speedUpgradeData.json",
                  "[{\"playerType\": 2, \"playerLevel\": 1,\n  \"needLevel\": 2, \"needCoin\": 1e400}]");
    overlay.Write("Animations/Blink.json", R"({"states": {"Blink": {"loop": true, "length": 1e-30},
        "Late": {"events": [{"time": 1e39, "function": "OnLate"}]}}})");
    const auto text = Joined(DataCheck::Run());
    for (auto expected : {
             R"(bundle/levelData row "1" key "randCnt": integer 2147483647 is outside 0 to 100; row skipped)",
             R"(bundle/levelData row "2" key "roadInfo": 1001 segments are more than the 1000 a track holds; row skipped)",
             R"(bundle/levelData row "3" key "playerInfo": a text of 20000 bytes is longer than the 16384 a table holds; row skipped)",
             R"(bundle/levelData row "4" key "randWeight": weight 2000000000 is outside 0 to 10000)",
             R"(bundle/levelData row "5" key "randCnt": 100 groups of up to 11 segments are more than the 1000 a track holds)",
             R"(bundle/levelData row "7" key "randCnt": integer 1.2345678901234567e+59 is outside 0 to 100; row skipped)",
             R"(bundle/randRoadData row [1] key "randWeight": integer 2000000000 is outside 0 to 10000; row skipped)",
             R"(bundle/coinRewardData row [0] key "rewardMaxCoin": integer 18446744073709551615 is out of range; row skipped)",
             R"(bundle/aiChangeData row [0] key "earlyRate": integer 1099511627776 is out of range; row skipped)",
             R"(bundle/aiSpeedData row [0] key "incSpeedVal": number 1e+39 is out of range; row skipped)",
             R"x(bundle/speedUpgradeData row [0] key "needCoin": expected an integer, found the text "1e400 (out of range)"; row skipped)x",
             R"(Animations/Blink: state "Blink": a looping state lasts at least 0.001 s; its length 1e-30 is raised to that)",
             R"(Animations/Blink: state "Late".events[0]: "time": number 1e+39 is out of range; it is left out)",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
    auto* levels = KorvelModel::inst().LevelTable();
    ASSERT_NE(levels, nullptr);
    for (const char* skipped : {"1", "2", "3", "7"}) EXPECT_EQ(levels->count(skipped), 0u) << skipped;
    for (const char* kept : {"4", "5", "6"}) EXPECT_EQ(levels->count(kept), 1u) << kept;
}

} // namespace
