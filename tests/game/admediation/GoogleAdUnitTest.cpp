#include "AdLayerFixture.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/AdMonitor.h"
#include "game/admediation/DemoAdNetwork.h"
#include "game/admediation/GoogleAdUnit.h"
#include "game/admediation/HeadlessAdPresenter.h"
#include "support/TempDir.h"

namespace {

using test::AdLayerFixture;

class GoogleAdUnitTest : public AdLayerFixture {
protected:
    void SetUp() override {
        AdLayerFixture::SetUp();
        Deploy(Doc({Unit("v", "reward.video"), Unit("b", "banner")}, {Group("g", {"v"}), Group("gb", {"b"})},
                   {Scene("s", {Ref("g")}), Scene("scn_banner", {Ref("gb")})}));
        At(1);
    }
    void Ready(const std::string& scene, const std::string& unit) {
        ADCenter::Load(scene);
        ASSERT_TRUE(network->Fill(unit));
        At(2);
        ASSERT_TRUE(ADCenter::IsAvaiable(scene));
    }
};

TEST_F(GoogleAdUnitTest, AShowThatCannotBePutOnScreenClosesAtOnceWithoutReward) {
    const std::vector<std::pair<const char*, std::function<void()>>> faults = {
        {"the network lost the ad", [this] { network->Take(1); }},
        {"the screen refuses", [this] { network->refuseShows = true; }},
        {"no presenter", [] {
             auto hooks = ADUtil::Hooks();
             hooks.presenter.reset();
             ADUtil::SetHooks(hooks);
         }},
    };
    for (auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        SetUp();
        Ready("s", "v");
        fault();
        std::optional<bool> reward;
        ADCenter::Show("s", [&](bool isReward) { reward = isReward; });
        At(3);
        EXPECT_EQ(reward, false);
        EXPECT_EQ(Reports("ad_close").size(), 1u);
        EXPECT_TRUE(Reports("ad_showed").empty());
        EXPECT_EQ(AdMonitor::GetCounts().videoShowing, 0);
        TearDown();
    }
}

TEST_F(GoogleAdUnitTest, ABannerStaysUpUntilHiddenAndThenLoadsAnew) {
    Ready("scn_banner", "b");
    ADCenter::ShowBanner("scn_banner");
    At(3);
    EXPECT_TRUE(network->bannerUp);
    EXPECT_EQ(Reports("ad_showed").size(), 1u);
    EXPECT_EQ(Reports("ad_paid").size(), 1u);
    ADCenter::HideBanner("scn_banner");
    At(4);
    EXPECT_FALSE(network->bannerUp);
    EXPECT_EQ(Reports("ad_close").size(), 1u);
    ADCenter::Load("scn_banner");
    EXPECT_EQ(network->requested, (std::vector<std::string>{"b", "b"}));
}

// The shipped configuration over the demo network and the headless screen: the network
// answers on its own thread in real time, the viewer watches on the layer's clock.
TEST(GoogleAdUnitDemoTest, TheShippedPlacementsShowHouseAdsFromTheDemoNetwork) {
    eng::ProcessReset::All();
    DemoAdSettings settings;
    settings.latencySec = 0.02f;
    settings.fillRate = 1;
    GoogleAdUnit::UseNetwork(std::make_shared<DemoAdNetwork>(settings));
    AdHooks hooks;
    auto presenter = std::make_shared<HeadlessAdPresenter>();
    hooks.presenter = presenter;
    ADUtil::SetHooks(hooks);
    ASSERT_TRUE(ADCenter::Deploy(test::ReadFile(std::string(KORVEL_ASSETS_DIR) + "/cfg/AdCfg.json"), "cfg/AdCfg"));

    float clock = 1;
    auto waitFor = [&](auto ready) {
        for (int i = 0; i < 1000 && !ready(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ADCenter::Update(clock);
            eng::Dispatcher::Main().Drain();
        }
        return ready();
    };
    ADCenter::Update(clock);
    for (auto scene : {"scn_insert_game_start", "scn_video_settle", "scn_video_level"}) ADCenter::Load(scene);
    ASSERT_TRUE(waitFor([] { return ADCenter::IsAvaiable("scn_video_level"); }));
    EXPECT_FALSE(ADCenter::IsAvaiable("scn_insert_game_start")) << "its 60 s cool-down runs until 120 s";

    std::optional<bool> reward;
    ADCenter::Show("scn_video_level", [&](bool isReward) { reward = isReward; });
    EXPECT_TRUE(presenter->IsShowingFullScreen());
    for (; clock < 20 && !reward; clock += 0.5f) {
        ADCenter::Update(clock);
        eng::Dispatcher::Main().Drain();
    }
    EXPECT_EQ(reward, true) << "the viewer watched the 15 s countdown";

    clock = 120;
    ADCenter::Update(clock);
    ASSERT_TRUE(waitFor([] { return ADCenter::IsAvaiable("scn_insert_game_start"); }));
    eng::ProcessReset::All();
}

} // namespace
