/*
 * Sends game, rating, interface and ad events through the analytics front end and reads them back
 * as JSON lines from the sink's files. Paid ad impressions also feed two running sums: one is
 * reported and emptied when it reaches a cent, the other keeps growing and is compared with
 * thresholds from the remote configuration. Both sums and the threshold index are saved in the
 * preferences, so several tests look at the event order, the live values and the saved values
 * together. The remaining tests cover wins passed on to the social network's file, bad revenue and
 * bad saved data, and running without a data directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "game/admediation/AdHooks.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RmtCfg.h"
#include "game/services/ThirdSDK.h"
#include "support/LogCapture.h"
#include "tests/game/services/ScriptedRemoteConfigClient.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using nlohmann::json;

struct GameAnalyticsTest : test::ServicesFixture {
    // The operators' lifetime-value thresholds, as the remote configuration holds them.
    void Thresholds(const std::string& text) {
        test::ScriptedRemoteConfigClient::Install().Serve({{"AdsLTVThreshold", text}});
        // Set by hand because the getters of RmtCfg give their fallbacks until this flag is true,
        // which would hide the served text.
        RmtCfg::inst().hasInit = true;
    }
    // An ad_paid event with paidType 1 and the given value; -1, 0 and "" stand for parameters that
    // are not filled in and stay out of the event.
    static void Paid(double value) {
        GameAnalytics::inst().CollectAdData("ad_paid", "demo", "unit-1", "", -1, -1, 0, 0, "", "", -1, 1,
                                            value);
    }
};

TEST_F(GameAnalyticsTest, EachEventIsOneJsonLineWithItsParametersTypesAndTime) {
    GameAnalytics::inst().SendGameStartEvent(5);
    GameAnalytics::inst().SendGameEndEvent(5, 42, 2);
    GameAnalytics::inst().CollectRateEvent("setting", 4, 7);
    GameAnalytics::inst().CollectUIEvent("invite");
    const auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "game_start");
    // The outer parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(events[0]["params"], (json{{"game_stage", 5}}));
    EXPECT_EQ(events[0]["types"], (json{{"game_stage", "int64"}}));
    // The start time of the fixture's clock, in whole UTC seconds.
    EXPECT_EQ(events[0]["time"], 1700000000);
    EXPECT_EQ(events[1]["params"], (json{{"game_stage", 5}, {"game_time", 42}, {"rank", 2}}));
    EXPECT_EQ(events[2]["event"], "RATE");
    EXPECT_EQ(events[2]["params"], (json{{"open", "setting"}, {"star", 4}, {"game_name", 7}}));
    EXPECT_EQ(events[2]["types"], (json{{"open", "string"}, {"star", "int64"}, {"game_name", "int64"}}));
    EXPECT_EQ(events[3]["params"], (json{{"type", "invite"}}));
    EXPECT_EQ(std::filesystem::status(data.Path() / AnalyticsSink::FILE_NAME).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the player's alone, whatever the umask";
}

TEST_F(GameAnalyticsTest, AWinOnLevel5Or11Or17AlsoReachesTheSocialNetworkAndNothingElseDoes) {
    struct Case {
        int level, rank;
        std::vector<std::string> backend, social;
    };
    // Rank 1 is the win. On level 11 it adds "fb_game_end_11" to both files; with rank 2, or on
    // level 12, just the ordinary end event is written and the social file gets nothing.
    const Case cases[] = {
        {11, 1, {"game_end", "fb_game_end_11"}, {"fb_game_end_11"}},
        {11, 2, {"game_end"}, {}},
        {12, 1, {"game_end"}, {}},
        {5, 1, {"game_end", "fb_game_end_5"}, {"fb_game_end_5"}},
        {17, 1, {"game_end", "fb_game_end_17"}, {"fb_game_end_17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " rank " + std::to_string(c.rank));
        // Both files go before each case, so the names read back belong to this case alone.
        std::filesystem::remove(data.Path() / AnalyticsSink::FILE_NAME);
        std::filesystem::remove(data.Path() / AnalyticsSink::SOCIAL_FILE_NAME);
        GameAnalytics::inst().SendGameStartEvent(c.level);
        GameAnalytics::inst().SendGameEndEvent(c.level, 30, c.rank);
        auto backend = c.backend;
        // The start event is sent in each case and comes first, so the table leaves it out.
        backend.insert(backend.begin(), "game_start");
        EXPECT_EQ(EventNames(), backend);
        EXPECT_EQ(EventNames(AnalyticsSink::SOCIAL_FILE_NAME), c.social);
    }
}

TEST_F(GameAnalyticsTest, AnAdEventCarriesOnlyTheParametersTheLayerFilledIn) {
    auto& analytics = GameAnalytics::inst();
    // As the ad layer is handed it.
    const AdHooks::EventReporter report = std::bind_front(&GameAnalytics::CollectAdData, &analytics);
    // Shows the "not filled in" values in place: "" for texts, -1 for load_sec, game_name and
    // adType, 0 for the counters, paidType and paidValue. Just the source and the unit remain.
    report("ad_request", "demo", "u1", "", -1, -1, 0, 0, "", "", -1, 0, 0.0);
    report("ad_error", "demo", "u2", "no fill", 1.5, 3, 2, 9, "scn_video_level", "video", 4, 0, 0.0);
    report("ad_paid", "demo", "u3", "", -1, -1, 0, 0, "", "", 4, 2, 0.002);
    const auto events = Events();
    // Exactly three, because 0.002 is below a cent and so brings no revenue event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["params"], (json{{"source", "demo"}, {"unit", "u1"}}));
    EXPECT_EQ(events[1]["params"], (json{{"source", "demo"},
                                         {"unit", "u2"},
                                         {"reason", "no fill"},
                                         {"load_sec", 1.5},
                                         {"game_name", 3},
                                         {"fcnt", 2},
                                         {"ftotal", 9},
                                         {"scene", "scn_video_level"},
                                         {"group", "video"},
                                         {"adType", 4}}));
    // The types are part of what is recorded: game_name is an int64 while adType and paidType are
    // int32, although all three look alike as JSON numbers.
    EXPECT_EQ(events[1]["types"]["load_sec"], "double");
    EXPECT_EQ(events[1]["types"]["game_name"], "int64");
    EXPECT_EQ(events[1]["types"]["adType"], "int32");
    EXPECT_EQ(
        events[2]["params"],
        (json{{"source", "demo"}, {"unit", "u3"}, {"adType", 4}, {"paidType", 2}, {"paidValue", 0.002}}));
    EXPECT_EQ(events[2]["types"]["paidType"], "int32");
    // Only the paid impression moves the sums.
    EXPECT_DOUBLE_EQ(analytics.PrevAccumulatePaid(), 0.002);
    EXPECT_DOUBLE_EQ(analytics.PrevThresholdPaid(), 0.002);
}

TEST_F(GameAnalyticsTest, RevenueIsReportedOnceItReachesACentAndTheSumIsSaved) {
    // The sum goes 0.004, 0.008, 0.012. The third step passes 0.01, so the total is sent just
    // ahead of that impression's own event, and the sum then starts again from zero.
    Paid(0.004);
    Paid(0.004);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("accumulate_paid"), 0.008f);
    Paid(0.004);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"ad_paid", "ad_paid", "Total_Ads_Revenue_001", "ad_paid"}));
    const auto total = Events()[2]["params"];
    EXPECT_EQ(total["currency"], "USD");
    // The event carries the double itself, hence the tight tolerance; the saved sums are floats
    // and need a wider one.
    EXPECT_NEAR(total["value"].get<double>(), 0.012, 1e-12);
    // The -1 default tells a saved zero from a missing key.
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("accumulate_paid", -1.0f), 0.0f);
    // The threshold sum is not emptied by the revenue report and still holds all three
    // impressions.
    EXPECT_NEAR(eng::PlayerPrefs::GetFloat("threshold_paid"), 0.012, 1e-6);
}

TEST_F(GameAnalyticsTest, AThresholdIsPassedOnTheFirstImpressionAfterTheTotalHasReachedIt) {
    // The total before each impression is what counts. It is 0, 0.03 and 0.06 for the first three,
    // so the 0.05 threshold is passed on the third and not on the second, where the total only
    // becomes 0.06.
    Thresholds("[0.05, 0.1]");
    Paid(0.03);
    Paid(0.03);
    EXPECT_EQ(GameAnalytics::inst().ThresholdIndex(), 0) << "the total before the second impression was 0.03";
    Paid(0.03);
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "AdLTV_OneDay_Top50Percent"), 1);
    // The last name is the impression's ad_paid event, so the threshold event stands right before
    // it.
    EXPECT_EQ(names[names.size() - 2], "AdLTV_OneDay_Top50Percent") << "before the ad event itself";
    EXPECT_EQ(eng::PlayerPrefs::GetInt("threshold_index"), 1);
    // 0.09 is short of 0.1; one threshold per impression at most, and each only once.
    for (int i = 0; i < 4; ++i) Paid(0.03);
    names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "AdLTV_OneDay_Top40Percent"), 1);
    EXPECT_EQ(GameAnalytics::inst().ThresholdIndex(), 2);
}

TEST_F(GameAnalyticsTest, ThresholdsThatAreNotAnArrayOfNumbersAreSkippedWithOneWarning) {
    for (const char* text : {"[0.05, \"x\"]", "0.05", "{\"a\": 1}", "[0.05"}) {
        SCOPED_TRACE(text);
        // Each text needs a fresh start, or the single warning of the first case would already be
        // spent. The saved sums of the case before do not leak in, because nothing here calls
        // LoadAdSavePaid.
        eng::ProcessReset::All();
        ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
        std::filesystem::remove(data.Path() / AnalyticsSink::FILE_NAME);
        Thresholds(text);
        test::LogCapture log;
        Paid(0.06);
        Paid(0.06);
        EXPECT_EQ(log.Count("\"AdsLTVThreshold\" is not a JSON array of numbers", eng::LogLevel::Warning), 1);
        // Each 0.06 is over a cent by itself, so the revenue reports go on as usual; only the
        // threshold events are missing.
        EXPECT_EQ(EventNames(), (std::vector<std::string>{"Total_Ads_Revenue_001", "ad_paid",
                                                          "Total_Ads_Revenue_001", "ad_paid"}));
        // The total keeps counting even when the thresholds cannot be read.
        EXPECT_NEAR(GameAnalytics::inst().PrevThresholdPaid(), 0.12, 1e-12);
        EXPECT_EQ(GameAnalytics::inst().ThresholdIndex(), 0);
    }
}

TEST_F(GameAnalyticsTest, RevenueThatIsNotANumberOrNegativeIsSentButNotCounted) {
    test::LogCapture log;
    // NaN compares false with everything, so a test for "less than zero" alone would let it
    // through, and once added it would turn a sum into NaN for good.
    Paid(std::numeric_limits<double>::quiet_NaN());
    Paid(-0.5);
    EXPECT_EQ(log.Count("not counted towards the sums", eng::LogLevel::Warning), 2);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_paid", "ad_paid"}));
    EXPECT_EQ(GameAnalytics::inst().PrevAccumulatePaid(), 0.0);
    // No key at all: a refused value does not cause a save either.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("threshold_paid"));
}

TEST_F(GameAnalyticsTest, TheSumsComeBackAfterARestartAndBadSavedSumsStartAtZero) {
    // The first impression brings the total to exactly 0.004, and the second finds the threshold
    // reached, since equal is enough. That moves the index to 1. The second also takes the revenue
    // sum to 0.024, which is reported and emptied.
    Thresholds("[0.004]");
    Paid(0.004);
    Paid(0.02);
    // Stands in for a restart: the live sums are gone, and LoadAdSavePaid has to fetch them from
    // the reopened preferences.
    eng::ProcessReset::All();
    ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
    GameAnalytics::inst().LoadAdSavePaid();
    EXPECT_NEAR(GameAnalytics::inst().PrevThresholdPaid(), 0.024, 1e-6);
    EXPECT_EQ(GameAnalytics::inst().ThresholdIndex(), 1);
    EXPECT_EQ(GameAnalytics::inst().PrevAccumulatePaid(), 0.0);

    // One bad value per key: infinite, negative and a negative index. Each gives its own warning
    // and becomes zero, also replacing the good value loaded just above.
    eng::PlayerPrefs::SetFloat("accumulate_paid", std::numeric_limits<float>::infinity());
    eng::PlayerPrefs::SetFloat("threshold_paid", -3.0f);
    eng::PlayerPrefs::SetInt("threshold_index", -2);
    test::LogCapture log;
    GameAnalytics::inst().LoadAdSavePaid();
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 3) << log.All();
    EXPECT_TRUE(log.Has("saved \"threshold_index\" -2"));
    EXPECT_EQ(GameAnalytics::inst().PrevAccumulatePaid(), 0.0);
    EXPECT_EQ(GameAnalytics::inst().PrevThresholdPaid(), 0.0);
    EXPECT_EQ(GameAnalytics::inst().ThresholdIndex(), 0);
}

TEST_F(GameAnalyticsTest, WithoutADataDirectoryEventsGoNowhere) {
    eng::PlayerPrefs::OpenInMemory();
    EXPECT_TRUE(AnalyticsSink::inst().FilePath().empty());
    EXPECT_TRUE(AnalyticsSink::SocialNetwork().FilePath().empty());
    // A win on level 11 would write to both files, so one call covers the two checks below.
    GameAnalytics::inst().SendGameEndEvent(11, 3, 1);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / AnalyticsSink::FILE_NAME));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / AnalyticsSink::SOCIAL_FILE_NAME));
}

} // namespace
