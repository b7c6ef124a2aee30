/*
 * Drives the start of the third-party services from end to end. ThirdInit starts them, their
 * answers come back through the main-thread queue and ThirdEvent, and the game is told through
 * Message. The settings file decides the delays and the answers, so it has to be written before
 * Start; the tests then pump the queue until the state they want is reached. Answer delays pass in
 * real time, while TimeManager's timers move only when a test calls Update.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/TimeManager.h"
#include "game/services/CommonManager.h"
#include "game/services/GameAnalytics.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/RmtCfg.h"
#include "game/services/ThirdEvent.h"
#include "game/services/ThirdInit.h"
#include "game/services/ThirdSDK.h"
#include "game/services/sdk/AdjustManager.h"
#include "game/services/sdk/FacebookSDK.h"
#include "game/services/sdk/KochavaManager.h"
#include "game/services/sdk/TenjinManager.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

struct ThirdInitTest : test::ServicesFixture {
    std::vector<std::string> told; // what the game heard, in order
    Listener onOver{[this](const std::any&) { told.push_back("THIRD_DEPENDENCES_OVER"); }};
    Listener onFirebase{[this](const std::any&) { told.push_back("THIRD_FIREBASE_COMPLETE"); }};

    // The base goes first because it resets the process; the listeners then join the fresh state.
    void SetUp() override {
        ServicesFixture::SetUp();
        Message::AddListener(MsgType::THIRD_DEPENDENCES_OVER, onOver);
        Message::AddListener(MsgType::THIRD_FIREBASE_COMPLETE, onFirebase);
    }
    // The listeners are removed before the base resets the state they were added to.
    void TearDown() override {
        Message::RemoveListener(MsgType::THIRD_DEPENDENCES_OVER, onOver);
        Message::RemoveListener(MsgType::THIRD_FIREBASE_COMPLETE, onFirebase);
        ServicesFixture::TearDown();
    }
    // The first scene carries the dispatcher the services answer through.
    static void Start(bool firstAwake = false, bool dispatcher = true) {
        // The Exists check lets a test call Start twice without creating a second dispatcher.
        if (dispatcher && !MainThreadDispatcher::Exists())
            eng::GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
        ThirdInit::inst().SetFirstAwakeQuery([firstAwake] { return firstAwake; });
        ThirdInit::inst().Init(nullptr);
    }
    // Sends and drains in one step, so the listeners have run on return. An answer that a listener
    // causes in turn may need another drain.
    static void Raise(THIRD_EVENT_TYPE type, const std::any& payload = {}) {
        ThirdEvent::inst().SendEvent(type, payload);
        eng::Dispatcher::Main().Drain();
    }
    // Both answers the second attribution service waits for have been handled.
    static bool AttributionSettled() {
        const auto& init = ThirdInit::inst();
        // A start settles it at once. Otherwise both the deep-link answer and the install source
        // must be in, for only then does an unstarted service mean a decision and not a delay.
        return ThirdSDK::inst().Tenjin().IsStarted() ||
               (init.IsNotFromFbDeepLink() && init.HasGetGoogleInstall());
    }
};

TEST_F(ThirdInitTest, EveryBootstrapPathTellsTheGameTheServicesAreReady) {
    struct Case {
        const char* settings;
        std::vector<std::string> told;
        // The expected RmtCfg hasInit once the messages are in.
        bool remoteConfig;
        // The error that must be logged; null means that no error may be logged at all.
        const char* error;
    };
    // With the dependencies available the game hears both messages. With them missing it hears
    // only the first, and the remote configuration is not set up. With the alternative analytics
    // on, the first message comes twice and the remote configuration is set up although the
    // dependencies failed.
    const Case cases[] = {
        {R"({"answer_delay_sec": 0})", {"THIRD_DEPENDENCES_OVER", "THIRD_FIREBASE_COMPLETE"}, true, nullptr},
        {R"({"answer_delay_sec": 0, "backend_dependencies": "UnavailableMissing"})",
         {"THIRD_DEPENDENCES_OVER"},
         false,
         "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {R"({"answer_delay_sec": 0, "backend_dependencies": "UnavailableOther", "alternative_analytics": true})",
         {"THIRD_DEPENDENCES_OVER", "THIRD_DEPENDENCES_OVER"},
         true,
         "Could not resolve all Firebase dependencies: UnavailableOther"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // The bootstrap runs once per process, so each case resets everything and then puts back
        // the listeners, the preferences and the settings.
        eng::ProcessReset::All();
        told.clear();
        Message::AddListener(MsgType::THIRD_DEPENDENCES_OVER, onOver);
        Message::AddListener(MsgType::THIRD_FIREBASE_COMPLETE, onFirebase);
        ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
        Settings(c.settings);
        test::LogCapture log;
        Start();
        EXPECT_TRUE(told.empty()) << "the services answer later, never during the start";
        ASSERT_TRUE(PumpUntil([&] { return told.size() >= c.told.size(); }));
        // Pumping on after the expected number has arrived lets a surplus message show up in the
        // comparison.
        Pump(0.05);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(RmtCfg::inst().hasInit, c.remoteConfig);
        // The size alone would not do: the third case also has two messages, but its second is not
        // the Firebase one.
        EXPECT_EQ(ThirdSDK::inst().IsFirebaseAvaliable(),
                  c.told.size() == 2 && c.told[1] == "THIRD_FIREBASE_COMPLETE");
        if (c.error)
            EXPECT_TRUE(log.Has(c.error, eng::LogLevel::Error)) << log.All();
        else
            EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Error), 0) << log.All();
    }
}

TEST_F(ThirdInitTest, WithoutTheDispatcherTheStartIsToldAsAFaultAndTheAnswersStillArrive) {
    test::LogCapture log;
    Start(false, false);
    EXPECT_TRUE(log.Has("@MainThreadDispatcher asked for before it exists", eng::LogLevel::Error))
        << log.All();
    ASSERT_TRUE(PumpUntil([&] { return told.size() >= 2; }));
    EXPECT_EQ(told, (std::vector<std::string>{"THIRD_DEPENDENCES_OVER", "THIRD_FIREBASE_COMPLETE"}));
}

TEST_F(ThirdInitTest, AnIgnoreListFromTheOperatorsStopsItsEventsOnEveryChannel) {
    // The list has a space before RATE and an empty entry between two commas; neither may upset
    // the names around it.
    Settings(R"({"answer_delay_sec": 0})",
             R"({"values": {"Ignore_Event": "game_start, RATE,,fb_game_end_5"}})");
    Start();
    GameAnalytics::inst().SendGameStartEvent(5); // before the list arrives: sent
    ASSERT_TRUE(PumpUntil([] { return CommonManager::inst().IsIgnoreEvent("RATE"); }));
    GameAnalytics::inst().SendGameStartEvent(5);
    GameAnalytics::inst().CollectRateEvent("finish", 5, 1);
    GameAnalytics::inst().SendGameEndEvent(5, 20, 1);
    // The one game_start is from the call made before the list arrived. The entry fb_game_end_5
    // does not stop game_end, which has a different name.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"game_start", "game_end"}));
    EXPECT_TRUE(EventNames(AnalyticsSink::SOCIAL_FILE_NAME).empty());
}

TEST_F(ThirdInitTest, OnlyInstallsFromOutsideTheStoreAndItsSearchAdsStartTheSecondAttributionService) {
    for (const char* source : {"google-play", "google", "facebook"}) {
        SCOPED_TRACE(source);
        eng::ProcessReset::All();
        ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
        Settings(std::string(R"({"answer_delay_sec": 0, "install_referrer": "utm_medium=cpc&utm_source=)") +
                 source + "\"}");
        Start();
        ASSERT_TRUE(PumpUntil(AttributionSettled));
        // Pumps on after the answers are in, so that a late or repeated start would be counted.
        Pump(0.05);
        EXPECT_EQ(ThirdInit::inst().UtmSource(), source);
        const bool started = std::string(source) == "facebook";
        EXPECT_EQ(ThirdSDK::inst().Tenjin().Connects(), started ? 1 : 0);
        // Not the first launch: no deep-link query is scheduled.
        EXPECT_EQ(TimeManager::Count(), 0);
    }
}

TEST_F(ThirdInitTest, ADeepLinkThatArrivesBeforeTheBackendIsReportedOnceItIsReady) {
    // The 50 ms delay holds the backend's answer back while the two events are raised.
    Settings(R"({"answer_delay_sec": 0.05})");
    Start();
    Raise(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, std::string("korvelgame://promo/summer"));
    Raise(THIRD_EVENT_TYPE::TET_KOCHAVA_ATTR, std::string("campaign=7"));
    EXPECT_EQ(ThirdInit::inst().FbDeepLinkUrl(), "promo/summer");
    EXPECT_EQ(ThirdInit::inst().KochavaAttr(), "campaign=7");
    EXPECT_TRUE(EventNames().empty());
    ASSERT_TRUE(PumpUntil([this] { return !EventNames().empty(); }));
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u) << "the attribution text is only cleared, never reported";
    EXPECT_EQ(events[0]["event"], "from_ad");
    EXPECT_EQ(events[0]["params"]["source"], "promo/summer");
    EXPECT_EQ(ThirdInit::inst().FbDeepLinkUrl(), "");
    EXPECT_EQ(ThirdInit::inst().KochavaAttr(), "");

    Raise(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, std::string("no-scheme-link"));
    EXPECT_EQ(Events().back()["params"]["source"], "no-scheme-link") << "reported at once now";
}

TEST_F(ThirdInitTest, AnOrganicFirstSessionIsAskedAboutOnceMoreThirtySecondsLater) {
    // The facebook source makes the second attribution service start, and the link table makes its
    // queries answer with an organic first session.
    Settings(R"({"answer_delay_sec": 0, "install_referrer": "utm_source=facebook",
                 "tenjin_deep_link": {"is_first_session": "True", "ad_network": "organic"}})");
    Start(true);
    auto& tenjin = ThirdSDK::inst().Tenjin();
    ASSERT_TRUE(PumpUntil([&] { return tenjin.IsStarted(); }));
    // 29.9 seconds fall just short of the thirty; the next 0.2 make 30.1 and send the first query.
    TimeManager::Update(29.9f);
    EXPECT_EQ(tenjin.DeepLinkQueries(), 0);
    TimeManager::Update(0.2f);
    EXPECT_EQ(tenjin.DeepLinkQueries(), 1);
    // The first organic answer schedules the second query. Without this wait the next 30.1 seconds
    // could pass before that timer exists.
    ASSERT_TRUE(PumpUntil([] { return ThirdInit::inst().HaseSecondGetTenjin(); }));
    TimeManager::Update(30.1f);
    EXPECT_EQ(tenjin.DeepLinkQueries(), 2);
    Pump(0.05); // the second organic answer
    // Two more minutes bring no third query, because the repeat is granted once.
    TimeManager::Update(60.0f);
    TimeManager::Update(60.0f);
    EXPECT_EQ(tenjin.DeepLinkQueries(), 2);
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(ThirdInitTest, AnAttributedFirstSessionIsReportedWithItsCampaign) {
    struct Case {
        ThirdEventTable data;
        std::vector<std::string> reported; // network, campaign; empty: nothing reported
    };
    // A report needs both a campaign name and a network other than organic. For tiktok the
    // bracketed number and the spaces before it are cut, so the double space leaves nothing
    // behind; for unity the name goes through whole.
    const Case cases[] = {
        {{{"ad_network", "organic"}, {"campaign_name", "x"}}, {}},
        {{{"ad_network", "tiktok"}, {"campaign_name", "Summer Sale  (1723456789)"}},
         {"tiktok", "Summer Sale"}},
        {{{"ad_network", "unity"}, {"campaign_name", "Summer Sale (1723456789)"}},
         {"unity", "Summer Sale (1723456789)"}},
        {{{"ad_network", "tiktok"}}, {}},
        {{{"campaign_name", "x"}}, {}},
    };
    // The long delay keeps the services' own answers out, so the events counted come from Raise
    // alone.
    Settings(R"({"answer_delay_sec": 60})");
    Start();
    for (const auto& c : cases) {
        // Removes the lines of the case before, so that the count below is for this case only.
        std::filesystem::remove(data.Path() / AnalyticsSink::FILE_NAME);
        Raise(THIRD_EVENT_TYPE::TET_TENJIN_DEEP_LINK_URL, c.data);
        const auto events = Events();
        ASSERT_EQ(events.size(), c.reported.empty() ? 0u : 1u);
        if (events.empty()) continue;
        EXPECT_EQ(events[0]["event"], "from_tenjin");
        EXPECT_EQ(events[0]["params"],
                  (nlohmann::json{{"ad_network", c.reported[0]}, {"campaign_name", c.reported[1]}}));
    }
    EXPECT_EQ(TimeManager::Count(), 1) << "only the first answer may ask for one more";
}

TEST_F(ThirdInitTest, TheBootstrapRunsOnceAndConfiguresTheServicesFromTheSettings) {
    Settings(R"({"answer_delay_sec": 0})");
    Start();
    // The second call must change nothing, which the single activation below confirms.
    Start();
    auto& sdk = ThirdSDK::inst();
    EXPECT_EQ(sdk.Adjust().AppToken(), "korveldemo01") << "the shipped cfg/ThirdConfig";
    ASSERT_TRUE(PumpUntil([&] { return sdk.Facebook().IsInitialized(); }));
    Pump(0.05);
    EXPECT_EQ(sdk.Facebook().Activations(), 1) << "started once";
    // Coming back to the foreground activates again, taking the count from 1 to 2.
    ThirdInit::inst().OnActive();
    EXPECT_EQ(sdk.Facebook().Activations(), 2);
}

TEST_F(ThirdInitTest, TheTrackingAnswerStartsTheSecondAttributionService) {
    // With a minute's delay neither the install source nor a deep link can answer in time, so the
    // start seen below comes from the tracking answer.
    Settings(R"({"answer_delay_sec": 60})");
    Start();
    CommonManager::inst().RequestIDFAPermission();
    Raise(THIRD_EVENT_TYPE::TET_IDFA_PERMISSION_REQ_INTERNAL_COMPLETE, true);
    eng::Dispatcher::Main().Drain(); // the permission step's own answer
    auto& sdk = ThirdSDK::inst();
    EXPECT_TRUE(sdk.Facebook().IsPermission());
    EXPECT_TRUE(sdk.Kochava().IsPermission());
    EXPECT_TRUE(ThirdInit::inst().IsIDFAConfirm());
    EXPECT_EQ(sdk.Tenjin().Connects(), 1);
}

TEST_F(ThirdInitTest, CampaignNamesAndCreativeIdsAreCutAsTheNetworksWriteThem) {
    EXPECT_EQ(ThirdInit::SubTenjinCampaignName("tiktok", "Title (42)"), "Title");
    EXPECT_EQ(ThirdInit::SubTenjinCampaignName("tiktok", "No id"), "No id");
    EXPECT_EQ(ThirdInit::SubTenjinCampaignName("tiktok", ""), "");
    EXPECT_EQ(ThirdInit::SubTenjinCampaignName("applovin", "Title (42)"), "Title (42)");
    // The last bracketed group counts, 1234 and not a. Text without brackets comes back whole, and
    // the group need not be digits, as x shows.
    EXPECT_EQ(ThirdInit::SubCreativeId("video (a) (1234)"), "1234");
    EXPECT_EQ(ThirdInit::SubCreativeId("video 1234"), "video 1234");
    EXPECT_EQ(ThirdInit::SubCreativeId("(x)"), "x");
}

} // namespace
