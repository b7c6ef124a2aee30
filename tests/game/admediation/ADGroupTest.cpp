/*
 * Checks how a group chooses the unit to request: it goes down its list in order, moves on after
 * an error or a load timeout, stops at a unit that is loading or available, and passes over one in
 * its cooldown. Each test loads a placement at a set time, lets the network fill or fail units,
 * and moves on with At. The requested list keeps the order of the requests, so it records the
 * whole walk.
 */
#include "AdLayerFixture.h"

#include "game/admediation/ADCenter.h"
#include "game/admediation/ADGroup.h"
#include "game/admediation/ADUnitBase.h"
#include "support/LogCapture.h"

namespace {

using test::AdLayerFixture;

class ADGroupTest : public AdLayerFixture {
protected:
    // Placement "s" showing through group "g" of units a, b, c in that order.
    void DeployWaterfall(float reqcdB = 0) {
        Deploy(Doc({Unit("a"), Unit("b", "interstitial", 0, reqcdB), Unit("c")}, {Group("g", {"a", "b", "c"})},
                   {Scene("s", {Ref("g")})}));
    }
};

TEST_F(ADGroupTest, LoadsOneUnitAtATimeAndMovesDownTheListOnEachError) {
    DeployWaterfall();
    At(1);
    ADCenter::Load("s");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"a"}));
    ADCenter::Load("s");
    EXPECT_EQ(network->requested.size(), 1u) << "a loading unit is all the group needs";

    network->Fail("a");
    // The group has taken its next step by the time At returns; "b" must have been requested
    // before the network can fail it.
    At(2);
    network->Fail("b");
    At(3);
    EXPECT_EQ(network->requested, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(ADCenter::IsAvaiable("s"));
    network->Fill("c");
    At(4);
    EXPECT_TRUE(ADCenter::IsAvaiable("s"));
    ADCenter::Load("s");
    EXPECT_EQ(network->requested.size(), 3u) << "an available unit is all the group needs";
}

TEST_F(ADGroupTest, TheWaterfallPassesOverAUnitInItsErrorCooldown) {
    DeployWaterfall(100);
    At(1);
    ADCenter::Load("s");
    for (auto unit : {"a", "b", "c"}) {
        network->Fail(unit);
        At(2);
    }
    // "b" failed at 2 with a cooldown of 100, so it is still out at 10. "a" has none and is asked
    // again, and its error leads straight to "c".
    At(10);
    ADCenter::Load("s");
    network->Fail("a");
    At(11);
    EXPECT_EQ(network->requested, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST_F(ADGroupTest, WhenEveryUnitFailedItSaysSoAndTellsItsFailureCallback) {
    DeployWaterfall();
    std::vector<std::string> failed;
    // The callback is handed the group's own name, once for the whole walk and not for each of the
    // three errors.
    ADGroup::Find("g")->calleeFailed = [&](const std::string& code) { failed.push_back(code); };
    test::LogCapture log;
    At(1);
    ADCenter::Load("s");
    for (auto unit : {"a", "b", "c"}) {
        network->Fail(unit);
        At(2);
    }
    EXPECT_TRUE(log.Has("All unit Failed"));
    EXPECT_EQ(failed, (std::vector<std::string>{"g"}));
}

TEST_F(ADGroupTest, AUnitThatNeverAnswersBlocksItsGroupOnlyUntilTheLoadTimeout) {
    DeployWaterfall();
    At(1);
    ADCenter::Load("s");
    // "a" was requested at 1, so 61 is exactly the standard 60 seconds later and still within the
    // timeout; at 61.5 the wait is 60.5 and the group moves on.
    At(61);
    ADCenter::Load("s");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"a"})) << "60 s is not over the timeout yet";
    At(61.5f);
    ADCenter::Load("s");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ADUnitBase::Find("a")->IsLoadOverTime());
}

TEST_F(ADGroupTest, ABannerThatFailsGetsAFreshNetworkObjectBeforeTheNextUnit) {
    Deploy(Doc({Unit("ba", "banner"), Unit("bb", "banner"), Unit("ia"), Unit("ib")},
               {Group("banners", {"ba", "bb"}), Group("inters", {"ia", "ib"})},
               {Scene("scn_banner", {Ref("banners")}), Scene("s", {Ref("inters")})}));
    At(1);
    // The banner loads first so that its request holds ticket 1, the one expected among the
    // released below.
    ADCenter::Load("scn_banner");
    ADCenter::Load("s");
    network->Fail("ba");
    network->Fail("ia");
    At(2);
    EXPECT_EQ(network->released, (std::vector<uint64_t>{1})) << "the banner's ticket, not the interstitial's";
    EXPECT_EQ(network->requested, (std::vector<std::string>{"ba", "ia", "bb", "ib"}));
}

TEST_F(ADGroupTest, AGroupWaitingOnAUnitThatAnotherGroupShowedReloadsWhenItHasNothingReady) {
    Deploy(Doc({Unit("u"), Unit("v")}, {Group("g1", {"u"}), Group("g2", {"u", "v"})},
               {Scene("s1", {Ref("g1")}), Scene("s2", {Ref("g2")})}));
    At(1);
    ADCenter::Load("s1");
    // "u" belongs to both groups and is loading already, so this asks the network for nothing and
    // leaves g2 waiting on it.
    ADCenter::Load("s2");
    network->Fill("u");
    At(2);
    int closes = 0;
    ADCenter::Show("s1", [&] { ++closes; });
    // The show used up "u" while g2 still had nothing ready. "v" is not asked, since "u" never
    // failed.
    network->Close();
    At(3);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(network->requested, (std::vector<std::string>{"u", "u"})) << "g2 asks for its first unit again";
}

} // namespace
