#include "AdLayerFixture.h"

#include "game/admediation/ADCenter.h"
#include "game/admediation/AdMonitor.h"

namespace {

using test::AdLayerFixture;

class AdMonitorTest : public AdLayerFixture {
protected:
    // Three interstitial placements: s1 and s2 through groups with a 60 s cool-down, s3
    // through one with 30 s. Each has its ad ready.
    void SetUp() override {
        AdLayerFixture::SetUp();
        Deploy(Doc({Unit("a"), Unit("b"), Unit("c")},
                   {Group("g1", {"a"}, 60), Group("g2", {"b"}, 60), Group("g3", {"c"}, 30)},
                   {Scene("s1", {Ref("g1")}), Scene("s2", {Ref("g2")}), Scene("s3", {Ref("g3")})}));
        At(1);
        for (auto s : {"s1", "s2", "s3"}) ADCenter::Load(s);
        for (auto u : {"a", "b", "c"}) network->Fill(u);
        At(2);
    }
    static std::vector<bool> Avaiable() {
        return {ADCenter::IsAvaiable("s1"), ADCenter::IsAvaiable("s2"), ADCenter::IsAvaiable("s3")};
    }
};

TEST_F(AdMonitorTest, AGroupWithA60sCooldownBuiltAtStartUpFirstShowsAt120s) {
    At(59.9f);
    EXPECT_EQ(Avaiable(), (std::vector<bool>{false, false, false}));
    At(60);
    EXPECT_EQ(Avaiable(), (std::vector<bool>{false, false, true}));
    At(119.9f);
    EXPECT_FALSE(ADCenter::IsAvaiable("s1"));
    At(120);
    EXPECT_EQ(Avaiable(), (std::vector<bool>{true, true, true}));
}

TEST_F(AdMonitorTest, GroupsWithTheSameCooldownShareItFromTheShowAndAgainFromTheClose) {
    At(130);
    int closes = 0;
    ADCenter::Show("s1", [&] { ++closes; });
    EXPECT_EQ(Avaiable(), (std::vector<bool>{false, false, true})) << "g2 waits with g1, g3 keeps its own";
    At(150);
    network->Close();
    Pump();
    EXPECT_EQ(closes, 1);
    At(209.9f);
    EXPECT_FALSE(ADCenter::IsAvaiable("s2")) << "60 s run from the close at 150";
    At(210);
    EXPECT_TRUE(ADCenter::IsAvaiable("s2"));
}

TEST_F(AdMonitorTest, EveryCooldownStartsAfreshOrEndsAtOnce) {
    At(200);
    AdMonitor::SetGlobalGroupShowSec(200);
    EXPECT_EQ(Avaiable(), (std::vector<bool>{false, false, false}));
    AdMonitor::SetGlobalGroupShowSec(-3600);
    EXPECT_EQ(Avaiable(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(AdMonitor::GlobalGroupLastShowSec(), (std::map<int, float>{{30, -3600.0f}, {60, -3600.0f}}));
}

TEST_F(AdMonitorTest, CountsOpensClosesAndRewardedVideos) {
    AdMonitor::OnAdOpen(AD_TYPE::INTERSTITIAL);
    AdMonitor::OnAdOpen(AD_TYPE::NATIVE_INTERSTITIAL);
    AdMonitor::OnAdClose(AD_TYPE::INTERSTITIAL, false);
    for (bool rewarded : {true, false}) {
        AdMonitor::OnAdOpen(AD_TYPE::VIDEO);
        AdMonitor::OnAdClose(AD_TYPE::VIDEO, rewarded);
    }
    AdMonitor::OnAdOpen(AD_TYPE::NATIVE);
    auto& c = AdMonitor::GetCounts();
    EXPECT_EQ(c.interstitialShowing, 1);
    EXPECT_EQ(c.interstitialTotal, 2);
    EXPECT_EQ(c.videoShowing, 0);
    EXPECT_EQ(c.videoTotal, 2);
    EXPECT_EQ(c.rewardedVideo, 1);
    EXPECT_EQ(c.nativeTotal, 1);
    EXPECT_EQ(c.lastVideoCloseSec, 2.0f);
}

} // namespace
