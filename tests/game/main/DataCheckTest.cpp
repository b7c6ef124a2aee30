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
        {"playerType": 0, "roadInfo": "9999#77", "randWeight": -2}])");
    overlay.Write("bundle/skinData.json", R"({"1": {"playerType": 2, "skinType": 1}, "3": {"playerType": 2, "skinType": 1}})");
    overlay.Write("bundle/aiChangeData.json", "[{\"minLevel\": 1, \"maxLevel\": 10, \"earlyRate\": 140}");
    auto text = Joined(DataCheck::Run());
    for (auto expected : {
             "bundle/randRoadData row [0] key \"roadInfo\": descriptor \"12+\": height step \"+\" is not a number",
             "bundle/randRoadData row [1] key \"playerType\": shape 0 is not a vehicle shape",
             "bundle/randRoadData row [1] key \"randWeight\": negative weight",
             "road id 9999 is not in bundle/roadResData",
             "block id 77 is not in bundle/blockResData",
             "bundle/skinData: keys are not consecutive from \"1\"",
             "bundle/skinData row \"3\": skin 201 listed twice",
             "bundle/aiChangeData: not valid JSON at line 1",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
}

} // namespace
