// The ad policy over the shipped "cfg/AdCfg", with the ad network and the screen scripted
// and the layer's clock moved by hand: the set-up in either order of events, the login
// cool-down reset, the preloads and the banner ticker, the interstitial pacing, what a
// video's close pays, availability changes, and a network that fills nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/TimeSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/AdMonitor.h"
#include "game/admediation/GoogleAdUnit.h"
#include "game/admediation/ScriptedAdNetwork.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/TimeManager.h"
#include "game/app/TimeTool.h"
#include "game/services/ADTrader.h"
#include "game/services/AdAgent.h"
#include "game/services/AdLabor.h"
#include "game/services/AdSceneName.h"
#include "game/services/DiffConfig.h"
#include "game/services/RmtCfg.h"
#include "game/ui/framework/LobbyBinder.h"
#include "game/ui/windows/UIGameLobbyFrame.h"
#include "uikit/UIPackage.h"

namespace {

// The product is 1.7e15, far past 32 bits, so the multiplication is done in 64 bits from its first
// operand.
constexpr int64_t kStartWallMicros = int64_t{1'700'000'000} * 1'000'000;
// The shipped document's units, by their network ids.
constexpr const char* kInterHigh = "demo/interstitial/high";
constexpr const char* kInterBackup = "demo/interstitial/backup";
constexpr const char* kVideoPremium = "demo/video/premium";
constexpr const char* kVideoHigh = "demo/video/high";
constexpr const char* kBannerA = "demo/banner/a";

// Holds the scripted network and the virtual clock, and counts two of the layer's messages. Two
// clocks matter in the tests: At moves the ad layer's own time, while TimeManager::Update moves
// the game timers behind the banner ticker.
class AdPolicyTest : public ::testing::Test {
protected:
    // The process reset comes first so that it cannot wipe what follows. One scripted network
    // serves both as the source of ads and as their presenter, so a test can fill a unit, see it
    // shown and close it through the same object.
    void SetUp() override {
        eng::ProcessReset::All();
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR, {});
        eng::PlayerPrefs::OpenInMemory();
        clock = std::make_shared<eng::VirtualTimeSource>(kStartWallMicros);
        eng::Clock::Main().SetSource(clock);
        network = std::make_shared<test::ScriptedAdNetwork>();
        GoogleAdUnit::UseNetwork(network);
        AdAgent::inst().SetPresenter(network);
        Message::AddListener(MsgType::THIRD_INITILIZED, onInitilized);
        Message::AddListener(MsgType::AD_VIDEO_STATE_CHANGE, onVideoState);
    }
    // Some tests call TearDown and SetUp themselves to start each round afresh. Every such pair
    // leaves the fixture set up again, so the framework's own TearDown still has listeners and a
    // clock to take away.
    void TearDown() override {
        Message::RemoveListener(MsgType::THIRD_INITILIZED, onInitilized);
        Message::RemoveListener(MsgType::AD_VIDEO_STATE_CHANGE, onVideoState);
        eng::Clock::Main().SetSource(nullptr);
        eng::ProcessReset::All();
        eng::PlayerPrefs::Close();
    }

    // The layer set up as the set-up frame does once the services are ready.
    void StartAds() {
        AdAgent::inst().InitAd();
        AdAgent::inst().AppStart();
    }
    // The layer's clock at `seconds`, and what the network threads posted delivered.
    void At(float seconds) {
        ADCenter::Update(seconds);
        // Handling one posted event may post another, so the queue is drained repeatedly; ten
        // rounds bound the loop should events keep coming.
        for (int frame = 0; frame < 10 && eng::Dispatcher::Main().Pending() > 0; ++frame)
            eng::Dispatcher::Main().Drain();
    }
    // Counts all requests made for a unit since SetUp, filled or not, so a reload shows as a count
    // one higher.
    int Requests(const std::string& unit) const {
        return static_cast<int>(std::count(network->requested.begin(), network->requested.end(), unit));
    }
    std::unique_ptr<UIGameLobbyFrame> BuildSetUpFrame() {
        // The package and its bindings have to be in place before the frame is created from them.
        uikit::UIPackage::AddPackage("UI/Lobby");
        LobbyBinder::BindAll();
        return UIGameLobbyFrame::CreateInstance();
    }

    std::shared_ptr<eng::VirtualTimeSource> clock;
    std::shared_ptr<test::ScriptedAdNetwork> network;
    int initilized = 0, videoStateChanges = 0;
    // The listeners are members because the same objects are handed to RemoveListener later. They
    // capture this, so they must be removed before the fixture goes away.
    Listener onInitilized = Listener([this](const std::any&) { ++initilized; });
    Listener onVideoState = Listener([this](const std::any&) { ++videoStateChanges; });
};

TEST_F(AdPolicyTest, TheSetUpFrameStartsTheLayerOnceWhicheverComesFirstItOrTheServices) {
    for (const bool servicesFirst : {false, true}) {
        SCOPED_TRACE(servicesFirst ? "services first" : "frame first");
        TearDown();
        SetUp();
        // The counter belongs to the fixture object and outlives the manual TearDown and SetUp, so
        // each round clears it.
        initilized = 0;
        if (servicesFirst) RmtCfg::inst().InitRmtCfg();
        auto frame = BuildSetUpFrame();
        ASSERT_NE(frame, nullptr);
        // With the services ready, building the frame is enough to start the layer. Otherwise the
        // frame has to wait for the message sent below.
        EXPECT_EQ(AdAgent::inst().HasInit(), servicesFirst);
        EXPECT_EQ(initilized, servicesFirst ? 1 : 0);
        if (!servicesFirst) {
            RmtCfg::inst().InitRmtCfg();
            Message::Send(MsgType::THIRD_DEPENDENCES_OVER);
        }
        EXPECT_EQ(initilized, 1);
        ASSERT_TRUE(ADTrader::inst().hasInit);
        // The start-up preloads, in order: the interstitial, the multiplier video, the upgrade video.
        EXPECT_EQ(network->requested,
                  (std::vector<std::string>{kInterHigh, kInterBackup, kVideoPremium, kVideoHigh}));
        // A second word from the services (the alternative analytics) starts nothing twice.
        Message::Send(MsgType::THIRD_DEPENDENCES_OVER);
        EXPECT_EQ(network->requested.size(), 4u);
        EXPECT_TRUE(AdAgent::inst().IsStart());
    }
}

TEST_F(AdPolicyTest, TheLoginResetClearsTheCoolDownsOnlyOnALaterDayThanTheFirstLaunchAndOncePerProcess) {
    DiffConfig::loginClearAdCd = true;
    RmtCfg::inst().InitRmtCfg();
    const uint32_t now = TimeTool::GetUtcSecond();
    // The first round launches for the first time today and must keep its cool-downs. The second
    // launched two full days ago, which is a later day whatever the hour.
    for (const uint32_t firstLaunch : {now, now - 2 * TimeTool::DAY_SECOND}) {
        TearDown();
        SetUp();
        DiffConfig::loginClearAdCd = true;
        RmtCfg::inst().InitRmtCfg();
        eng::PlayerPrefs::SetString("FirstAwakeTime", std::to_string(firstLaunch));
        auto frame = BuildSetUpFrame();
        const float last = AdMonitor::GlobalGroupLastShowSec().at(60);
        // An untouched entry starts at 60, so that value means nothing was cleared.
        EXPECT_FLOAT_EQ(last, firstLaunch == now ? 60.0f : AdAgent::CLEARED_GROUP_SHOW_SEC);
        EXPECT_TRUE(UIGameLobbyFrame::clearedAdCd);
        // Decided once: a cool-down running now stays.
        AdAgent::inst().MarkGroupsOnCD();
        // Marking the groups writes the layer's present time, still 0 here. If the broker set-up
        // cleared them a second time, the entry would hold the cleared value instead of 0.
        frame->InitAdBroker(false);
        EXPECT_FLOAT_EQ(AdMonitor::GlobalGroupLastShowSec().at(60), 0.0f);
    }
    // The flag is global, so it is put back for the tests that follow.
    DiffConfig::loginClearAdCd = false;
}

TEST_F(AdPolicyTest, ARaceStartPreloadsAndTheBannerIsLoadedEveryThirtySeconds) {
    StartAds();
    AdLabor::GameStartCheck(0);
    EXPECT_EQ(AdAgent::inst().LastJoinGame(), 0);
    EXPECT_EQ(Requests(kBannerA), 0);
    // The ticker has to stay quiet at 29 s and fire when the next second completes 30.
    TimeManager::Update(29.0f);
    EXPECT_EQ(Requests(kBannerA), 0);
    TimeManager::Update(1.0f);
    EXPECT_EQ(Requests(kBannerA), 1);
    network->Fail(kBannerA);
    // Delivers the failure to the layer before the next tick, so that the tick already passes over
    // the first banner and asks for the second.
    At(1);
    TimeManager::Update(30.0f);
    EXPECT_EQ(Requests("demo/banner/b"), 1) << "the failed unit waits out its error cool-down";
}

TEST_F(AdPolicyTest, AnInterstitialWaitsOutItsCoolDownShowsAndIsReloadedAfterItsClose) {
    StartAds();
    network->Fill(kInterHigh);
    // The group counts as last shown at 60 s, and 60 + 60 = 120, so 100 is too early although the
    // ad is filled.
    At(100);
    EXPECT_FALSE(ADTrader::inst().IsAvaiable(AdSceneName::SCN_INSERT_GAME_START))
        << "a 60 s cool-down first allows a show at 120 s";
    AdLabor::ShowInterAd(AdSceneName::SCN_INSERT_GAME_START, false);
    EXPECT_FALSE(network->IsShowing());
    // Now past 120, the ad that was filled earlier may be shown without another request.
    At(121);
    ASSERT_TRUE(ADTrader::inst().IsAvaiable(AdSceneName::SCN_INSERT_GAME_START));
    AdLabor::ShowInterAd(AdSceneName::SCN_INSERT_GAME_START, false);
    ASSERT_TRUE(network->IsShowing());
    At(122);
    network->FinishCountdown();
    network->Close();
    // The close is delivered here, at 127. Counted from then the cool-down runs to 187, so 150
    // below is refused and 188 is allowed.
    At(127);
    // One request came from the start-up preload and the second from the reload.
    EXPECT_EQ(Requests(kInterHigh), 2) << "reloaded after the close";
    network->Fill(kInterHigh);
    At(150);
    EXPECT_FALSE(ADTrader::inst().IsAvaiable(AdSceneName::SCN_INSERT_GAME_START)) << "60 s after the close";
    At(188);
    EXPECT_TRUE(ADTrader::inst().IsAvaiable(AdSceneName::SCN_INSERT_GAME_START));
}

TEST_F(AdPolicyTest, AVideoPaysOnlyWhenWatchedToTheEndAndItsAvailabilityIsAnnounced) {
    StartAds();
    EXPECT_EQ(videoStateChanges, 0);
    network->Fill(kVideoHigh);
    At(1);
    EXPECT_EQ(videoStateChanges, 1);
    ASSERT_TRUE(ADTrader::inst().IsAvaiable(AdSceneName::SCN_VIDEO_LEVEL));
    EXPECT_TRUE(ADTrader::inst().IsAvaiable(AdSceneName::SCN_VIDEO_SETTLE)) << "through its second group";

    // The rounds differ only in whether the countdown finishes before the close, so that alone
    // decides the reward.
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "left early");
        std::vector<bool> results;
        AdLabor::ShowVideoAd(AdSceneName::SCN_VIDEO_LEVEL, [&](bool isReward) { results.push_back(isReward); });
        ASSERT_TRUE(network->IsShowing());
        // Moves time and drains the queue while the video is still open, to show that passing time
        // alone brings no answer.
        At(2);
        EXPECT_TRUE(results.empty()) << "nothing before the close";
        if (watched) network->FinishCountdown();
        network->Close();
        At(3);
        // Comparing the whole list also proves that the callback ran exactly once.
        EXPECT_EQ(results, std::vector<bool>{watched});
        // Without this fill the second round would have no video to show.
        network->Fill(kVideoHigh); // the reload after the close
        At(4);
    }
    // The first fill gave one change; showing the video and refilling it add at least two more.
    EXPECT_GE(videoStateChanges, 3) << "gone while showing, back after the reload";
}

TEST_F(AdPolicyTest, AVideoWithNothingReadyAnswersNoAtOnceAndStillLoads) {
    // AppStart is left out, so no start-up preload has run and the request counted below can come
    // only from the attempt to show.
    AdAgent::inst().InitAd(); // deployed, nothing loaded yet
    std::optional<bool> result;
    AdLabor::ShowVideoAd(AdSceneName::SCN_VIDEO_SKIN, [&](bool isReward) { result = isReward; });
    // An empty optional would not equal false, so this proves the callback has already run, with
    // no step of the layer's clock in between.
    EXPECT_EQ(result, false);
    EXPECT_EQ(Requests("demo/video/skin"), 1);
    // Unknown placements are ignored: no show, no callback, no load.
    bool called = false;
    AdLabor::ShowVideoAd("scn_nowhere", [&](bool) { called = true; });
    AdLabor::ShowInterAd("scn_nowhere", true);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ADTrader::inst().IsAvaiable("scn_nowhere"));
}

TEST_F(AdPolicyTest, AWatchedVideoRestartsTheInterstitialCoolDownWhereTheCountryAsksForIt) {
    for (const bool reset : {false, true}) {
        TearDown();
        SetUp();
        DiffConfig::needResetInsertCdAfterWatchFinishVideo = reset;
        StartAds();
        network->Fill(kVideoHigh);
        // By 500 s the interstitial entry still holds its starting 60, which lets the check below
        // tell a restart from no change.
        At(500);
        AdLabor::ShowVideoAd(AdSceneName::SCN_VIDEO_LEVEL, [](bool) {});
        network->FinishCountdown();
        network->Close();
        At(520);
        // The close is delivered at 520, so a restarted cool-down carries that time and not the
        // 500 at which the video was shown.
        EXPECT_FLOAT_EQ(AdMonitor::GlobalGroupLastShowSec().at(60), reset ? 520.0f : 60.0f);
    }
    DiffConfig::needResetInsertCdAfterWatchFinishVideo = false;
}

TEST_F(AdPolicyTest, TheBreakWindowOptionOpensTheBreakWindowOnlyWithAnAdReady) {
    StartAds();
    std::vector<std::string> opened;
    AdLabor::SetBreakWindowOpener([&](const std::string& scene) { opened.push_back(scene); });
    AdLabor::ShowInterAd(AdSceneName::SCN_INSERT_GAME_START, true);
    EXPECT_TRUE(opened.empty()) << "nothing ready: a plain show, which shows nothing";
    network->Fill(kInterHigh);
    // 130 is past the first allowed show at 120, and the call also delivers the fill, so the ad is
    // both ready and permitted.
    At(130);
    AdLabor::ShowInterAd(AdSceneName::SCN_INSERT_GAME_START, true);
    EXPECT_EQ(opened, std::vector<std::string>{AdSceneName::SCN_INSERT_GAME_START});
    // The option replaces the direct show: the opener receives the scene, and nothing is on screen
    // yet.
    EXPECT_FALSE(network->IsShowing()) << "the window shows it a second later";
}

TEST_F(AdPolicyTest, ANetworkThatFillsNothingLeavesEveryPlacementUnavailable) {
    StartAds();
    AdLabor::GameStartCheck(0);
    for (int round = 0; round < 4; ++round) {
        // Fails units until no request is open. The inner loop walks a copy because new requests
        // are appended to the same list, which could invalidate its iterators.
        while (network->OpenRequests() > 0)
            for (const auto& unit : std::vector<std::string>(network->requested))
                network->Fail(unit);
        // The rounds run at 200, 240, 280 and 320 s, all past the interstitial's first 120 s, so a
        // missing ad and not the cool-down keeps it unavailable.
        At(static_cast<float>(round * 40 + 200));
        AdLabor::GameStartCheck(0);
    }
    for (const char* scene : {AdSceneName::SCN_INSERT_GAME_START, AdSceneName::SCN_VIDEO_SETTLE,
                              AdSceneName::SCN_VIDEO_LEVEL, AdSceneName::SCN_VIDEO_SKIN, AdSceneName::SCN_BANNER})
        EXPECT_FALSE(ADTrader::inst().IsAvaiable(scene)) << scene;
    std::optional<bool> result;
    AdLabor::ShowVideoAd(AdSceneName::SCN_VIDEO_SETTLE, [&](bool isReward) { result = isReward; });
    // With nothing filled the callback still has to answer, and at once, so a caller waiting for a
    // reward is not left hanging.
    EXPECT_EQ(result, false);
    AdLabor::ShowInterAd(AdSceneName::SCN_INSERT_GAME_START, false);
    EXPECT_FALSE(network->IsShowing());
}

TEST_F(AdPolicyTest, TheCountersAndTheNativeTrapStayOffByDefault) {
    AdAgent& agent = AdAgent::inst();
    // Two calls with one name have to add up to 2. The stored key is the name between AD_ and
    // _ONLY, and a name without a stored count reads as 0.
    agent.ShowOnce4DailySave("scn_video_settle_g_video_premium");
    agent.ShowOnce4DailySave("scn_video_settle_g_video_premium");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("AD_scn_video_settle_g_video_premium_ONLY"), 2);
    EXPECT_EQ(agent.DailyShowCnt("scn_video_settle_g_video_premium"), 2);
    EXPECT_EQ(agent.DailyShowCnt("never"), 0);
    agent.SetDailyRecord({.totalDay = [] { return 9; }, .nativeInterstitialTrapCnt = [] { return 0; }});
    RmtCfg::inst().InitRmtCfg();
    // Asked many times over, so that a trap which springs only now and then would be caught as
    // well.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(agent.NeedTrapNativeInterstitial()) << "a daily maximum of 0";
}

} // namespace
