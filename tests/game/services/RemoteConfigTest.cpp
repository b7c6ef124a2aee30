/*
 * Runs the remote configuration against a scripted backend that records fetches and answers on
 * demand. A request made early is held until Init, and a finished fetch is either activated or
 * just logged, depending on its status. Success is announced through the service events, which the
 * fixture routes to the main dispatcher, so listeners run when that queue is drained and not
 * inside the answer.
 */
#include <gtest/gtest.h>

#include "game/services/RemoteConfig.h"
#include "game/services/ThirdEvent.h"
#include "support/LogCapture.h"
#include "tests/game/services/ScriptedRemoteConfigClient.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using Client = RemoteConfigClient;

struct RemoteConfigTest : test::ServicesFixture {
    test::ScriptedRemoteConfigClient* client = nullptr;
    int successes = 0;
    Listener onSuccess{[this](const std::any&) { ++successes; }};
    void SetUp() override {
        ServicesFixture::SetUp();
        client = &test::ScriptedRemoteConfigClient::Install();
        // Posting instead of calling directly makes the delay visible: the counter cannot change
        // before a test drains the dispatcher.
        ThirdEvent::inst().SetMainThread(
            [](std::function<void()> t) { eng::Dispatcher::Main().Post(std::move(t)); });
        ThirdEvent::inst().AddListener(THIRD_EVENT_TYPE::TET_REMOTE_CONFIG_SUCCESS, onSuccess);
    }
};

TEST_F(RemoteConfigTest, AFetchAskedForBeforeTheBackendIsReadyStartsWhenItIs) {
    RemoteConfig::inst().SetRemoteConfig({{"Ignore_Event", ""}});
    RemoteConfig::inst().FetchRemoteConfig();
    EXPECT_TRUE(client->fetches.empty());
    // The request is remembered although nothing has reached the backend yet.
    EXPECT_TRUE(RemoteConfig::inst().HasFetch());
    RemoteConfig::inst().Init();
    // One fetch, started by Init on behalf of the earlier request, with the defaults already
    // handed over.
    EXPECT_EQ(client->fetches, (std::vector<double>{RemoteConfig::CACHE_EXPIRATION_SEC}));
    EXPECT_EQ(client->defaults.count("Ignore_Event"), 1u);
    EXPECT_TRUE(RemoteConfig::inst().HasRemoteConfig("Ignore_Event")) << "default keys count";
    EXPECT_FALSE(RemoteConfig::inst().HasRemoteConfig("Ad_Cfg_V5"));
}

TEST_F(RemoteConfigTest, OnlyASuccessfulFetchActivatesItsValuesAndTellsTheServices) {
    struct Case {
        Client::FetchInfo info;
        const char* log;
        bool activated;
    };
    // 1700003600 is one hour after 1700000000, which is 22:13:20 UTC, hence the 23:13:20 in the
    // throttling text.
    const Case cases[] = {
        {{Client::LastFetchStatus::Success}, "Remote data loaded and ready", true},
        {{Client::LastFetchStatus::Pending}, "Latest Fetch call still pending.", false},
        {{Client::LastFetchStatus::Failure, Client::FetchFailureReason::Throttled, 1700003600},
         "Fetch throttled until 2023-11-14 23:13:20 UTC",
         false},
        {{Client::LastFetchStatus::Failure, Client::FetchFailureReason::Error},
         "Fetch failed for unknown reason",
         false},
    };
    RemoteConfig::inst().Init();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        // The successful case runs first, and the value it activated would otherwise make the
        // later ones look activated too.
        client->active.clear();
        successes = 0;
        RemoteConfig::inst().FetchRemoteConfig();
        // Created after the fetch call, so it captures the messages of the answer alone.
        test::LogCapture log;
        client->Answer(c.info, {{"Ignore_Event", "RATE"}});
        EXPECT_EQ(log.Count(c.log, eng::LogLevel::Warning), 1) << log.All();
        EXPECT_EQ(RemoteConfig::inst().GetRemoteConfigValue("Ignore_Event").has_value(), c.activated);
        EXPECT_EQ(successes, 0) << "service events reach their listeners a frame later";
        eng::Dispatcher::Main().Drain();
        EXPECT_EQ(successes, c.activated ? 1 : 0);
    }
}

} // namespace
