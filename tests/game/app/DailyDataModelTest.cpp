/*
 * Checks how the saved daily record moves from one launch to the next: the run of consecutive
 * days, the total of login days, the counters that start again each day and the login event. A
 * test stores a record, sets the virtual clock, simulates a launch and then reads back both the
 * saved text and the events received. Preferences and the clock source live through a simulated
 * launch, while the models are rebuilt from what was saved. The time of the first launch, kept by
 * CharModel in a preference of its own, is tested the same way.
 */
#include "game/app/DailyDataModel.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/CharModel.h"
#include "game/app/ModelEvents.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

// 2023-11-14 22:13:20 UTC: day 318 of the year in UTC.
constexpr int64_t kNov14 = 1'700'000'000;
constexpr int kNov14Day = 318;
// 2024-01-01 12:00 UTC: day 1.
constexpr int64_t kJan1 = 1'704'110'400;

struct DailyDataModelTest : ::testing::Test {
    // The day of the year depends on the time zone, so it is pinned. At 22:13 UTC a zone two hours
    // to the east is already in the next day, 319 instead of 318.
    test::ScopedEnv tz{"TZ", "UTC0"};
    std::vector<std::optional<int>> logins;
    Listener onLogin{[this](const std::any& p) {
        // An event without a payload is kept as nullopt, which the tests tell apart from a number.
        // A payload of another type than int would make any_cast throw.
        logins.push_back(p.has_value() ? std::optional<int>(std::any_cast<int>(p)) : std::nullopt);
    }};

    void SetUp() override {
        eng::ProcessReset::All();
        eng::PlayerPrefs::OpenInMemory();
        SetNow(kNov14);
    }
    static void SetNow(int64_t utcSeconds) {
        // The time source counts in microseconds, hence the factor of a million.
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>(utcSeconds * 1'000'000));
    }
    void TearDown() override {
        eng::ProcessReset::All();
        // ProcessReset leaves the clock source in place, which Launch relies on, so the fixed date
        // has to be replaced by hand or it would carry over into later tests.
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
    }
    // Stands for a restart of the game: the reset drops the models but not the preferences or the
    // time. The listener has to be added between the reset and Init, because the reset drops
    // earlier ones and Init is what sends the login event.
    void Launch() {
        eng::ProcessReset::All();
        logins.clear();
        DailyDataModel::inst().AddListener(DailyEvent::DAILY_LOGIN, onLogin);
        DailyDataModel::inst().Init();
    }
    // Parses the saved text instead of asking the model, so a test sees what the next launch would
    // read. A record that does not parse fails the test with the reason and yields a default one,
    // so the remaining checks can still run.
    static DailyData Stored() {
        std::string why;
        auto data = DailyDataModel::FromJson(eng::PlayerPrefs::GetString("dailyData"), why);
        EXPECT_TRUE(data) << why;
        return data.value_or(DailyData{});
    }
    static void Store(const DailyData& d) { eng::PlayerPrefs::SetString("dailyData", DailyDataModel::ToJson(d)); }
    // Gives the fields that start again each day values they do not have on a fresh day, such as 2
    // videos instead of 5 and counters of 3, so that one missed by the reset shows up.
    static DailyData Yesterdays(int dayOfYear, int consecutive, int total) {
        DailyData d;
        d.dayOfYear = dayOfYear;
        d.consecutiveDay = consecutive;
        d.totalDay = total;
        d.dailyVideo = 2;
        d.isShowedScoreAuto = true;
        d.inGameWatchVideoCnt = d.adNativeInterstitialTrapCnt = d.fbNativeAdTrapCnt = d.rouletteCoinNotWatchAd = 3;
        return d;
    }
};

TEST_F(DailyDataModelTest, TheFirstLaunchStartsARunOfOneDayAndAnnouncesIt) {
    Launch();
    const DailyData d = Stored();
    EXPECT_EQ(d.dayOfYear, kNov14Day);
    EXPECT_EQ(d.consecutiveDay, 1);
    EXPECT_EQ(d.totalDay, 1);
    EXPECT_EQ(d.dailyVideo, 5);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("consecutiveDay"), 1);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], 1);
    EXPECT_EQ(DailyDataModel::inst().TotalLoginDay(), 1);
    // Written with the record's member names, in its order.
    EXPECT_EQ(eng::PlayerPrefs::GetString("dailyData"),
              R"({"dayOfYear":318,"dailyVideo":5,"consecutiveDay":1,"totalDay":1,"isShowedScoreAuto":false,)"
              R"("inGameWatchVideoCnt":0,"adNativeInterstitialTrapCnt":0,"fbNativeAdTrapCnt":0,"rouletteCoinNotWatchAd":0})");
}

TEST_F(DailyDataModelTest, ALaunchOnTheSameDayChangesAndAnnouncesNothing) {
    Store(Yesterdays(kNov14Day, 4, 9));
    const std::string before = eng::PlayerPrefs::GetString("dailyData");
    Launch();
    // Comparing the whole text catches a change to any field, not just to the ones checked below.
    EXPECT_EQ(eng::PlayerPrefs::GetString("dailyData"), before);
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(DailyDataModel::inst().TotalLoginDay(), 9);
    EXPECT_EQ(DailyDataModel::inst().NativeInterstitialDailyCnt(), 3);
}

TEST_F(DailyDataModelTest, ANewDayMovesTheRunAndResetsTheCounters) {
    struct Case {
        const char* name;
        int64_t now;
        int storedDay;
        int consecutiveAfter;
        int longestBefore;              // the stored "consecutiveDay"
        std::optional<int> announced;   // DAILY_LOGIN's payload
    };
    // Each case starts from a run of 3 and a total of 7. From day 317 to 318 the run becomes 4,
    // and the event carries it only if it beats the longest run: 4 against 3 does, 4 against 6
    // does not. A missed day sets the run to 0, not 1. Across the new year the run stays 3, which
    // still beats a longest run of 2 and is announced.
    const Case cases[] = {
        {"the next day", kNov14, kNov14Day - 1, 4, 3, 4},
        {"the next day, below the longest run", kNov14, kNov14Day - 1, 4, 6, std::nullopt},
        {"after a gap of two days", kNov14, kNov14Day - 2, 0, 3, std::nullopt},
        {"after a long gap", kNov14, 10, 0, 0, std::nullopt},
        // The day of the year falls: the run is left as it is.
        {"across the turn of the year", kJan1, 365, 3, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, so the longest run saved by the case before cannot leak into
        // this one.
        eng::PlayerPrefs::OpenInMemory();
        SetNow(c.now);
        Store(Yesterdays(c.storedDay, 3, 7));
        eng::PlayerPrefs::SetInt("consecutiveDay", c.longestBefore);
        Launch();
        const DailyData d = Stored();
        EXPECT_EQ(d.consecutiveDay, c.consecutiveAfter);
        // The total grows by one per login day whether or not the run was broken, so 7 becomes 8
        // in each case.
        EXPECT_EQ(d.totalDay, 8);
        EXPECT_EQ(d.dayOfYear, c.now == kJan1 ? 1 : kNov14Day);
        EXPECT_EQ(d.dailyVideo, 5);
        EXPECT_FALSE(d.isShowedScoreAuto);
        EXPECT_EQ(d.inGameWatchVideoCnt + d.adNativeInterstitialTrapCnt + d.fbNativeAdTrapCnt + d.rouletteCoinNotWatchAd, 0);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("consecutiveDay"), std::max(c.longestBefore, c.consecutiveAfter));
        // A new day sends exactly one event even when there is no new longest run; only the
        // payload is then absent.
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0], c.announced);
    }
}

TEST_F(DailyDataModelTest, AnUnreadableRecordIsWarnedAboutAndStartsAfreshAsOnAFirstLaunch) {
    // In turn: no JSON at all, an array in place of an object, text where a number belongs and a
    // number where a bool belongs. The types are checked strictly, so 1 does not pass for true.
    for (const char* bad : {"not json", "[1, 2]", R"({"dayOfYear": "today"})", R"({"isShowedScoreAuto": 1})"}) {
        SCOPED_TRACE(bad);
        eng::PlayerPrefs::OpenInMemory();
        eng::PlayerPrefs::SetString("dailyData", bad);
        eng::PlayerPrefs::SetString("FirstAwakeTime", "1600000000");
        test::LogCapture log;
        Launch();
        EXPECT_TRUE(log.Has("saved \"dailyData\"", eng::LogLevel::Warning)) << log.All();
        EXPECT_EQ(Stored().totalDay, 1);
        EXPECT_EQ(Stored().consecutiveDay, 1);
        // Only that record: the first launch stays where it was.
        CharModel::inst().LoadFirstAwake();
        EXPECT_FALSE(CharModel::inst().isFirstAwake);
        EXPECT_EQ(CharModel::inst().firstAwakeTime, 1600000000u);
    }
}

TEST_F(DailyDataModelTest, TheNativeInterstitialCountIsSavedAtOnce) {
    Launch();
    // The second check reads the stored record with no further call in between, so the count has
    // to be written by the trap call itself.
    DailyDataModel::inst().OnNativeInterstitialDailyTrap();
    DailyDataModel::inst().OnNativeInterstitialDailyTrap();
    EXPECT_EQ(DailyDataModel::inst().NativeInterstitialDailyCnt(), 2);
    EXPECT_EQ(Stored().adNativeInterstitialTrapCnt, 2);
}

TEST_F(DailyDataModelTest, TheFirstLaunchTimeIsWrittenOnceAndAnUnreadableOneIsReplaced) {
    CharModel::inst().LoadFirstAwake();
    EXPECT_TRUE(CharModel::inst().isFirstAwake);
    EXPECT_TRUE(CharModel::inst().isFirstApp);
    EXPECT_EQ(eng::PlayerPrefs::GetString("FirstAwakeTime"), "1700000000");

    SetNow(kNov14 + 86400);
    // Drops the loaded model, so the values below can only come from the preference. The clock is
    // a day further on, yet the first time must stay.
    eng::ProcessReset::All();
    CharModel::inst().LoadFirstAwake();
    EXPECT_FALSE(CharModel::inst().isFirstAwake);
    EXPECT_EQ(CharModel::inst().firstAwakeTime, 1700000000u);
    EXPECT_EQ(eng::PlayerPrefs::GetString("FirstAwakeTime"), "1700000000");

    eng::PlayerPrefs::SetString("FirstAwakeTime", "yesterday");
    eng::ProcessReset::All();
    test::LogCapture log;
    CharModel::inst().LoadFirstAwake();
    EXPECT_TRUE(log.Has("saved \"FirstAwakeTime\" \"yesterday\" is not UTC seconds", eng::LogLevel::Warning));
    EXPECT_TRUE(CharModel::inst().isFirstAwake);
    // The unreadable value is replaced by the current time, 1700000000 + 86400, and the launch
    // counts as the first one again.
    EXPECT_EQ(eng::PlayerPrefs::GetString("FirstAwakeTime"), "1700086400");
}

} // namespace
