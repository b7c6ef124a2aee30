#include "AdLayerFixture.h"

#include "game/admediation/ADCenter.h"
#include "game/admediation/AdReqCenter.h"

namespace {

using nlohmann::json;

class AdReqCenterTest : public test::AdLayerFixture {
protected:
    // Placement "s" of eight one-unit groups (u0..u7), and "late" of two more units that
    // queue behind them, a low and a high weight one.
    void SetUp() override {
        AdLayerFixture::SetUp();
        std::vector<json> units, groups, refs;
        for (int i = 0; i < 8; ++i) {
            const std::string n = std::to_string(i);
            units.push_back(Unit("u" + n));
            groups.push_back(Group("g" + n, {"u" + n}));
            refs.push_back(Ref("g" + n));
        }
        units.push_back(Unit("low", "interstitial", 1));
        units.push_back(Unit("high", "interstitial", 9));
        groups.push_back(Group("g_low", {"low"}));
        groups.push_back(Group("g_high", {"high"}));
        Deploy(Doc(units, groups, {Scene("s", refs), Scene("late", {Ref("g_low"), Ref("g_high")})}));
    }
    static int Pending() { return static_cast<int>(AdReqCenter::inst().PendingUnitCodes().size()); }
};

TEST_F(AdReqCenterTest, WithFiveInFlightASixthStartsAndTheRestWaitForAnAnswer) {
    At(1);
    ADCenter::Load("s");
    EXPECT_EQ(network->OpenRequests(), 6);
    EXPECT_EQ(AdReqCenter::inst().CurLoadingCnt(), 6);
    EXPECT_EQ(Pending(), 2);
    EXPECT_EQ(AdReqCenter::inst().MaxCnt(), AdReqCenter::STD_MAX_CNT);

    ASSERT_TRUE(network->Fill("u0"));
    At(2);
    EXPECT_EQ(network->OpenRequests(), 6) << "one answer lets one waiting request start";
    EXPECT_EQ(Pending(), 1);
    EXPECT_EQ(network->requested.back(), "u6");

    At(60);
    ADCenter::Load("late");
    EXPECT_EQ(AdReqCenter::inst().MaxCnt(), 5) << "the last request is 58 s old, within the timeout";
    EXPECT_EQ(AdReqCenter::inst().CurLoadingCnt(), 6);
}

TEST_F(AdReqCenterTest, TheHighestWeightWaitingStartsFirst) {
    At(1);
    ADCenter::Load("s");
    ADCenter::Load("late");
    EXPECT_EQ(AdReqCenter::inst().PendingUnitCodes(), (std::vector<std::string>{"high", "low", "u6", "u7"}));
    ASSERT_TRUE(network->Fail("u1"));
    At(2);
    EXPECT_EQ(network->requested.back(), "high");
}

TEST_F(AdReqCenterTest, AStaleLastRequestRaisesTheLimitToSixAndAnAnswerLowersItAgain) {
    At(1);
    ADCenter::Load("s"); // u0..u5 in flight and never answering, u6 and u7 waiting
    At(70);
    ADCenter::Load("late"); // queues "low", then "high"
    EXPECT_EQ(AdReqCenter::inst().MaxCnt(), 6);
    EXPECT_EQ(AdReqCenter::inst().CurLoadingCnt(), 7);
    EXPECT_EQ(network->requested.back(), "low") << "queued first, it started when the limit grew";
    EXPECT_EQ(AdReqCenter::inst().PendingUnitCodes().front(), "high");

    ASSERT_TRUE(network->Fill("u0"));
    At(71);
    EXPECT_EQ(AdReqCenter::inst().MaxCnt(), 5);
    EXPECT_EQ(AdReqCenter::inst().CurLoadingCnt(), 6) << "six in flight is over the limit of 5: nothing starts";
}

} // namespace
