/*
 * Drives a remote config client that takes its server's answer from a JSON file, one test per side
 * of a fetch: values and activation, the ending the file asks for, throttling, and the cache
 * lifetime. The tests write the file, start a fetch, pump until its callback has run and then read
 * the outcome from Info(). Fetched values reach GetValue through Activate(), so a test that reads
 * them has to call it in between. The throttling and cache tests move the fixture's clock by hand,
 * which makes their time limits exact.
 */
#include <gtest/gtest.h>

#include "game/services/remote/LocalRemoteConfigClient.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using Status = RemoteConfigClient::LastFetchStatus;
using Reason = RemoteConfigClient::FetchFailureReason;

struct LocalRemoteConfigClientTest : test::ServicesFixture {
    // Must stay above client: members are built in the order they are declared, and client is
    // given this path.
    std::filesystem::path file = config.Path() / "remote_config.json";
    LocalRemoteConfigClient client{file, 0.0};

    void Server(const std::string& json) { config.Write("remote_config.json", json); }
    // One fetch to its end, as the wrapper would wait for it.
    RemoteConfigClient::FetchInfo Fetch(double cacheSeconds = 900) {
        // The callback holds a reference to this local, so the function has to wait for the
        // callback before it returns.
        bool done = false;
        client.FetchAsync(cacheSeconds, [&] { done = true; });
        // Checked before any pumping: the status turns Pending within the call itself, and the end
        // comes later.
        EXPECT_EQ(client.Info().status, Status::Pending);
        EXPECT_TRUE(PumpUntil([&] { return done; }));
        return client.Info();
    }
    std::string Value(const std::string& key) const {
        auto v = client.GetValue(key);
        return v ? v->StringValue() : "<none>";
    }
};

TEST_F(LocalRemoteConfigClientTest, FetchedValuesShowOnlyOnceActivatedAndKeepTheirJsonText) {
    Server(R"({"values": {"Ignore_Event": "RATE", "AdsLTVThreshold": [0.05, 0.1], "ShowNativeAd": false,
                           "Ad_Cfg_V5": {"a": 1}, "Fb_Native_Ad_Trap_Count": 3}})");
    client.SetDefaults({{"Ignore_Event", ""}, {"Itl_Cnt_To_New_Gift_Open", 2}});
    EXPECT_EQ(Fetch().status, Status::Success);
    EXPECT_EQ(Value("Ignore_Event"), "") << "not yet activated";
    EXPECT_TRUE(client.Activate());
    EXPECT_FALSE(client.Activate()) << "nothing new waits";
    EXPECT_EQ(Value("Ignore_Event"), "RATE");
    EXPECT_EQ(Value("AdsLTVThreshold"), "[0.05,0.1]");
    EXPECT_EQ(Value("ShowNativeAd"), "false");
    EXPECT_EQ(Value("Ad_Cfg_V5"), R"({"a":1})");
    EXPECT_EQ(client.GetValue("Fb_Native_Ad_Trap_Count")->LongValue(), 3);
    EXPECT_EQ(Value("Itl_Cnt_To_New_Gift_Open"), "2");
    // Five keys from the file and two defaults, with Ignore_Event in both: 5 + 2 - 1 = 6.
    EXPECT_EQ(client.Keys().size(), 6u);
}

TEST_F(LocalRemoteConfigClientTest, TheFileSaysHowAFetchEnds) {
    struct Case {
        const char* json;
        Status status;
        Reason reason;
        uint32_t throttledEnd;
        const char* warning;
    };
    // Where the status is not Failure the reason is a filler, as the loop compares it for failures
    // alone. The broken JSON is 21 characters long, so the parser gives up at column 22, just past
    // its end. 1700000600 is the clock's start, 1700000000, plus the window_sec of 600.
    const Case cases[] = {
        {nullptr, Status::Success, Reason::Invalid, 0, nullptr},
        {R"({"answer": "pending"})", Status::Pending, Reason::Invalid, 0, nullptr},
        {R"({"answer": "failure"})", Status::Failure, Reason::Error, 0, nullptr},
        {R"({"answer": "throttled", "throttle": {"window_sec": 600}})", Status::Failure, Reason::Throttled,
         1700000600, nullptr},
        {R"({"values": {"a": 1}, )", Status::Failure, Reason::Error, 0, "is not valid JSON at line 1, column 22"},
        {R"({"answer": "later"})", Status::Success, Reason::Invalid, 0, "\"later\" is not success"},
        {R"({"extra": 1})", Status::Success, Reason::Invalid, 0, "key \"extra\": is not a known setting"},
        {R"({"throttle": {"fetches": -1}})", Status::Success, Reason::Invalid, 0, "key \"throttle\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json ? c.json : "no file");
        std::filesystem::remove(file);
        if (c.json) Server(c.json);
        // A new client for each row, so that no cached answer or fetch count from the row before
        // can shape this one.
        LocalRemoteConfigClient fresh(file, 0.0);
        bool done = false;
        test::LogCapture log;
        fresh.FetchAsync(900, [&] { done = true; });
        // The callback comes for the "pending" answer too, so one wait serves all the rows.
        ASSERT_TRUE(PumpUntil([&] { return done; }));
        EXPECT_EQ(fresh.Info().status, c.status);
        if (c.status == Status::Failure) {
            EXPECT_EQ(fresh.Info().reason, c.reason);
        }
        EXPECT_EQ(fresh.Info().throttledEndTime, c.throttledEnd);
        if (c.warning) {
            EXPECT_TRUE(log.Has(c.warning, eng::LogLevel::Warning)) << log.All();
            EXPECT_TRUE(log.Has(file.string())) << "names the file";
        } else {
            EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << log.All();
        }
    }
}

TEST_F(LocalRemoteConfigClientTest, FetchesPastTheWindowsLimitAreThrottledUntilTheOldestLeavesIt) {
    Server(R"({"throttle": {"fetches": 2, "window_sec": 3600}})");
    // A cache lifetime of 0 keeps the cache from answering, so each of these calls counts against
    // the limit of 2.
    EXPECT_EQ(Fetch(0).status, Status::Success);
    clock->Advance(100);
    EXPECT_EQ(Fetch(0).status, Status::Success);
    clock->Advance(100);
    auto info = Fetch(0);
    EXPECT_EQ(info.status, Status::Failure);
    EXPECT_EQ(info.reason, Reason::Throttled);
    EXPECT_EQ(info.throttledEndTime, 1700000000u + 3600u);
    clock->Advance(3400); // the first fetch has left the window
    // Now at 100 + 100 + 3400 = 3600 s, the first fetch is exactly window_sec old and no longer
    // counts. The one made at 100 s still does, so this success also shows that the refused fetch
    // at 200 s took no place in the window.
    EXPECT_EQ(Fetch(0).status, Status::Success);
}

TEST_F(LocalRemoteConfigClientTest, WithinTheCacheLifetimeAFetchAnswersWithoutReadingTheFile) {
    Server(R"({"values": {"Ignore_Event": "RATE"}})");
    Fetch();
    client.Activate();
    Server(R"({"values": {"Ignore_Event": "UI_SHOW"}})");
    // 840 s, still inside the lifetime of 900 s.
    clock->Advance(14 * 60);
    bool done = false;
    // Not through Fetch(), which would also demand a Pending status right after the call.
    client.FetchAsync(900, [&] { done = true; });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(client.Info().status, Status::Success);
    EXPECT_FALSE(client.Activate());
    EXPECT_EQ(Value("Ignore_Event"), "RATE");
    // 960 s after the first fetch. The cached answer at 840 s did not restart the lifetime, or the
    // file would still not be read here.
    clock->Advance(2 * 60);
    EXPECT_EQ(Fetch().status, Status::Success);
    EXPECT_TRUE(client.Activate());
    EXPECT_EQ(Value("Ignore_Event"), "UI_SHOW");
}

} // namespace
