/*
 * Checks which of its groups a placement loads and shows through, and what its caller is told.
 * Loading looks at the daily count of a limited group, while showing takes the first group in
 * order that has an ad ready, whatever the count. The counts map is shared by both sides: a test
 * presets it to steer a load, and a show through the limited group raises it.
 */
#include "AdLayerFixture.h"

#include <optional>

#include "game/admediation/ADCenter.h"
#include "game/admediation/ADSceneBase.h"

namespace {

using test::AdLayerFixture;

class ADSceneBaseTest : public AdLayerFixture {
protected:
    // "scn_video_settle": a premium group under a daily limit of 3, then the main group.
    void SetUp() override {
        AdLayerFixture::SetUp();
        Deploy(Doc({Unit("premium", "reward.video"), Unit("main", "reward.video")},
                   {Group("g_premium", {"premium"}), Group("g_main", {"main"})},
                   {Scene("scn_video_settle", {Ref("g_premium", 2, 3), Ref("g_main")})}));
        At(1);
    }
    // The key of the daily count: the placement's name, an underscore and the group's name.
    const std::string count = "scn_video_settle_g_premium";
};

TEST_F(ADSceneBaseTest, UnderItsDailyLimitOnlyTheLimitedGroupLoadsAndFromThenOnAllDo) {
    counts[count] = 2;
    ADCenter::Load("scn_video_settle");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"premium"}));
    counts[count] = 3;
    // With 3 of 3 shown, both groups load; "premium" is still loading from the first call and is
    // not asked again, so only "main" is added.
    ADCenter::Load("scn_video_settle");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"premium", "main"}));
}

TEST_F(ADSceneBaseTest, TheShowIgnoresTheCountAndCountsOnlyShowsThroughTheLimitedGroup) {
    counts[count] = 3;
    ADCenter::Load("scn_video_settle");
    network->Fill("premium");
    network->Fill("main");
    At(2);
    ADCenter::Show("scn_video_settle", [](bool) {});
    EXPECT_TRUE(network->IsShowing());
    EXPECT_EQ(counts[count], 4) << "shown through g_premium although its limit was reached";
    network->Close();
    At(3);
    // The first show used up "premium" and nothing has filled it since, so this one falls to
    // g_main.
    ADCenter::Show("scn_video_settle", [](bool) {});
    At(4);
    EXPECT_EQ(Reports("ad_showed").back().group, "g_main");
    EXPECT_EQ(counts.size(), 1u) << "a show through g_main is not counted";
    EXPECT_EQ(counts[count], 4);
}

TEST_F(ADSceneBaseTest, WithNothingReadyAVideoIsToldNoAtOnceAndAnInterstitialNothing) {
    std::optional<bool> reward;
    ADCenter::Show("scn_video_settle", [&](bool isReward) { reward = isReward; });
    // No time passes between the show and this check: the false comes from within Show itself.
    EXPECT_EQ(reward, false);
    bool closed = false;
    ADCenter::Show("scn_video_settle", [&] { closed = true; });
    At(2);
    EXPECT_FALSE(closed);
}

TEST_F(ADSceneBaseTest, TheVideoCallbackGetsTheRewardOnlyWhenTheCountdownFinished) {
    // The first round raises the count to 1, still under the limit of 3, so the second also loads
    // through g_premium alone.
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        ADCenter::Load("scn_video_settle");
        network->Fill("premium");
        At(2);
        std::optional<bool> reward;
        ADCenter::Show("scn_video_settle", [&](bool isReward) { reward = isReward; });
        if (watched) network->FinishCountdown();
        At(3);
        EXPECT_FALSE(reward.has_value()) << "nothing before the close";
        network->Close();
        At(4);
        EXPECT_EQ(reward, watched);
    }
}

TEST_F(ADSceneBaseTest, AShowRefusedWhileAnotherRunsLeavesTheRunningShowsCallback) {
    ADCenter::Load("scn_video_settle");
    network->Fill("premium");
    At(2);
    std::vector<std::pair<int, bool>> calls;
    ADCenter::Show("scn_video_settle", [&](bool isReward) { calls.push_back({1, isReward}); });
    ADCenter::Show("scn_video_settle", [&](bool isReward) { calls.push_back({2, isReward}); });
    network->FinishCountdown();
    network->Close();
    At(3);
    // The refused second call gets its false before the close, so it is listed first; the first
    // call still gets its true afterwards.
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{2, false}, {1, true}}));
}

} // namespace
