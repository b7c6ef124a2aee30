/*
 * Drives the ad layer through ADCenter against the fixture's test network. A test deploys a JSON
 * document of units, groups and placements, loads a placement, has the network fill the request,
 * and moves the time on with At before it reads the outcome. The list of requested units shows
 * which group and unit a placement led to. Several tests deploy twice, because a second deployment
 * replaces units and the load timeout but not a placement that is registered already.
 */
#include "AdLayerFixture.h"

#include <optional>

#include "game/admediation/ADCenter.h"
#include "game/admediation/ADGroup.h"
#include "game/admediation/ADUnitBase.h"
#include "game/admediation/ADUtil.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/GoogleAdUnit.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;
using test::AdLayerFixture;

class ADCenterTest : public AdLayerFixture {
protected:
    // "s" shows through g_main everywhere but in BR, where it shows through g_br.
    static json CountryDoc() {
        json scene = Scene("s", {Ref("g_main")});
        scene["interval"] = 30;
        // nlohmann/json makes one object of the pairs and an array of the braces around them, so
        // this is a list holding a single override.
        scene["countries"] = {{{"code", "BR"}, {"interval", 5}, {"groups", {Ref("g_br")}}}};
        return Doc({Unit("a"), Unit("b")}, {Group("g_main", {"a"}), Group("g_br", {"b"})}, {scene});
    }
    // The country has to be in the hooks before the deployment: once Deploy returns, a placement's
    // info already holds the interval and groups of that country.
    void DeployIn(const std::string& country, const json& doc) {
        auto hooks = Hooks();
        hooks.countryCode = country;
        ADUtil::SetHooks(hooks);
        Deploy(doc);
    }
};

TEST_F(ADCenterTest, ThePlacementsOverrideForTheDevicesCountryReplacesItsIntervalAndGroups) {
    for (auto [country, interval, unit] : {std::tuple{"BR", 5, "b"}, std::tuple{"US", 30, "a"}}) {
        SCOPED_TRACE(country);
        // A placement keeps its first registration, so without the reset the US round would still
        // find "s" with BR's interval of 5 and its group g_br.
        eng::ProcessReset::All();
        GoogleAdUnit::UseNetwork(network);
        DeployIn(country, CountryDoc());
        auto scene = ADSceneBase::Find("s");
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->Info().interval, interval);
        EXPECT_TRUE(scene->Info().countries.empty());
        // Both rounds share one network; uncleared, the US round would still list the "b" of the
        // round before it.
        network->requested.clear();
        ADCenter::Load("s");
        EXPECT_EQ(network->requested, (std::vector<std::string>{unit}));
    }
}

TEST_F(ADCenterTest, DeploymentSetsTheLoadTimeoutAndA35sErrorCooldownForFacebookUnitsWithoutOne) {
    // Unit's fourth argument is its error cooldown: "fb" has 0, which counts as none and becomes
    // 35, while "fb_slow" keeps its own 90.
    json doc = Doc({Unit("fb", "interstitial", 0, 0, "facebook"), Unit("fb_slow", "interstitial", 0, 90, "facebook"),
                    Unit("a")},
                   {Group("g", {"fb", "a"})}, {Scene("s", {Ref("g")})});
    doc["unitStandLoadSec"] = 20;
    Deploy(doc);
    EXPECT_EQ(ADUtil::UnitLoadOvertimeSec(), 20);
    EXPECT_EQ(ADCenter::FindUnitCfg("fb")->reqcd, 35);
    EXPECT_EQ(ADCenter::FindUnitCfg("fb_slow")->reqcd, 90);
    EXPECT_EQ(network->appId, "test-app");
    // No adapter for the network in this build: the group passes over the unit.
    EXPECT_EQ(ADUnitBase::Find("fb"), nullptr);
    EXPECT_EQ(ADGroup::Find("g")->Units().size(), 1u);
    ADCenter::Load("s");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"a"}));

    doc.erase("unitStandLoadSec");
    Deploy(doc);
    EXPECT_EQ(ADUtil::UnitLoadOvertimeSec(), 60) << "a document without one has the standard timeout";
}

TEST_F(ADCenterTest, TextThatIsNoDocumentDeploysNothingAndLeavesTheLastDeploymentWorking) {
    Deploy(CountryDoc());
    test::LogCapture log;
    // Three ways to be no document: JSON cut short, valid JSON whose root is an array, and empty
    // text. Each logs its error once, hence the count of 3.
    for (auto text : {"{ \"scenes\": [", "[1, 2]", ""}) EXPECT_FALSE(ADCenter::Deploy(text, "Ad_Cfg_V5"));
    EXPECT_EQ(log.Count("Ad_Cfg_V5 cannot be read; nothing deployed", eng::LogLevel::Error), 3);
    ADCenter::Load("s");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"a"}));
}

TEST_F(ADCenterTest, APlacementKeepsItsFirstRegistrationAcrossDeployments) {
    Deploy(CountryDoc());
    // "s" now points at g_br and "t" is new: the repeated name only draws a warning, and the rest
    // of the document still registers.
    json other = Doc({Unit("a"), Unit("b")}, {Group("g_main", {"a"}), Group("g_br", {"b"})},
                     {Scene("s", {Ref("g_br")}), Scene("t", {Ref("g_br")})});
    test::LogCapture log;
    Deploy(other);
    EXPECT_TRUE(log.Has("placement \"s\" is registered already", eng::LogLevel::Warning));
    EXPECT_EQ(ADSceneBase::Find("s")->Info().groups[0].group, "g_main");
    EXPECT_NE(ADSceneBase::Find("t"), nullptr);
}

TEST_F(ADCenterTest, UnknownPlacementsAreIgnored) {
    Deploy(CountryDoc());
    ADCenter::Load("nope");
    EXPECT_FALSE(ADCenter::IsAvaiable("nope"));
    bool called = false;
    // Neither form of Show calls back here, not even with false, which a known placement with
    // nothing ready does give a video's caller.
    ADCenter::Show("nope", [&](bool) { called = true; });
    ADCenter::Show("nope", [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(network->requested.empty());
}

TEST_F(ADCenterTest, TheHostHearsWhenARewardedVideoBecomesReadyAndWhenItIsGone) {
    Deploy(Doc({Unit("v", "reward.video"), Unit("i")}, {Group("gv", {"v"}), Group("gi", {"i"})},
               {Scene("video", {Ref("gv")}), Scene("inter", {Ref("gi")})}));
    At(1);
    ADCenter::Load("inter");
    ADCenter::Load("video");
    network->Fill("i");
    At(2);
    EXPECT_TRUE(videoStates.empty());
    network->Fill("v");
    At(3);
    ADCenter::Show("video", [](bool) {});
    // Show is the last step before this check, so the false comes when the video goes up and does
    // not wait for its close.
    EXPECT_EQ(videoStates, (std::vector<bool>{true, false}));
}

TEST_F(ADCenterTest, AVideoOnScreenDuringANewDeploymentStillGetsItsRewardToItsCaller) {
    Deploy(Doc({Unit("v", "reward.video")}, {Group("g", {"v"})}, {Scene("s", {Ref("g")})}));
    At(1);
    ADCenter::Load("s");
    network->Fill("v");
    At(2);
    std::optional<bool> reward;
    ADCenter::Show("s", [&](bool isReward) { reward = isReward; });
    // Holds the first unit once the new deployment has put another under its name. This is also
    // the one reference left at the end, when the count must be 1.
    auto old = ADUnitBase::Find("v");
    Deploy(Doc({Unit("v", "reward.video")}, {Group("g", {"v"})}, {Scene("s", {Ref("g")})}));
    EXPECT_TRUE(old->IsAbandoned());
    EXPECT_NE(ADUnitBase::Find("v"), old);
    network->FinishCountdown();
    network->Close();
    At(3);
    EXPECT_EQ(reward, true);
    EXPECT_EQ(old.use_count(), 1) << "the abandoned unit let go of itself at its close";
}

} // namespace
