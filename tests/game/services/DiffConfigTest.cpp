/*
 * Feeds country and number settings to the difficulty configuration through a table in an overlay
 * directory and checks the static switches that come out. The usual path is to write a table, set
 * the locale or the clock, call Init and read the switches. Init has to run again after each
 * change of table or locale, because the switches are plain static values. Broken entries and
 * broken tables are checked both through the log and through the list that Check returns.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/services/DiffConfig.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

struct DiffConfigTest : test::ServicesFixture {
    test::TempDir overlay;
    void SetUp() override {
        ServicesFixture::SetUp();
        // The overlay starts empty, so until a test writes its own table the one under
        // KORVEL_ASSETS_DIR is found.
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR, overlay.Path());
    }
    void Table(const std::string& json) { overlay.Write("cfg/DiffData.json", json); }
    // One "key: reason" line per problem, so an empty string means that no problem was reported.
    static std::string Joined(const std::vector<DiffConfig::Problem>& problems) {
        std::string out;
        for (const auto& [key, reason] : problems) out += key + ": " + reason + "\n";
        return out;
    }
};

TEST_F(DiffConfigTest, ACountryListNamesTheCountriesOrAfterALLTheExceptions) {
    struct Case {
        const char* country;
        std::vector<std::string> list;
        bool in;
    };
    // "ALL" turns the rest of the list into exceptions. An unknown country, "", is inside {"ALL"}
    // but outside {"US"}, and an empty list holds nobody.
    const Case cases[] = {
        {"US", {"ALL", "CN"}, true}, {"CN", {"ALL", "CN"}, false}, {"US", {}, false},
        {"US", {"US"}, true},        {"", {"US"}, false},          {"", {"ALL"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiffConfig::IsCountryInCountryList(c.country, c.list), c.in)
            << c.country << " in " << c.list.size();
}

TEST_F(DiffConfigTest, TheSwitchesFollowTheDevicesCountry) {
    Table(
        R"({"resetInsertCdAfterWatchFinishVideoCountry": ["ALL", "BR"], "loginClearAdCdCountry": ["BR", "US"],
              "recommendGameCountry": ["CN"], "showCompleteEffect": true, "newbieLevelCount": 4, "freeTipCount": 2,
              "noNetworkPlayGame": true, "showResetInsertCountry": ["US"], "startShowResetInsertDay": 1})");
    // One locale for each outcome: US, BR and, with "C", no country. No country passes ["ALL",
    // "BR"] but fails ["BR", "US"], which is why the first two expectations below differ in the
    // locale they single out.
    for (const char* locale : {"en_US.UTF-8", "pt_BR.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        test::ScopedEnv lc("LC_ALL", locale);
        DiffConfig::Init();
        const std::string l = locale;
        EXPECT_EQ(DiffConfig::needResetInsertCdAfterWatchFinishVideo, l != "pt_BR.UTF-8");
        EXPECT_EQ(DiffConfig::loginClearAdCd, l != "C");
        EXPECT_FALSE(DiffConfig::recommendGame);
        EXPECT_TRUE(DiffConfig::showCompleteEffect);
        EXPECT_EQ(DiffConfig::newbieLevelCount, 4);
        EXPECT_EQ(DiffConfig::freeTipCount, 2);
        EXPECT_TRUE(DiffConfig::noNetworkPlayGame);
        EXPECT_FALSE(DiffConfig::IgnoreInsetAdFirstEnter);
        // Day 1 is the day of the first launch.
        EXPECT_EQ(DiffConfig::showResetInsert(), l == "en_US.UTF-8");
    }
}

TEST_F(DiffConfigTest, TheResetInsertStartsOnItsDayCountedFromTheFirstLaunch) {
    Table(R"({"showResetInsertCountry": ["ALL"], "startShowResetInsertDay": 3})");
    // The clock starts at 22:13:20 UTC on 14 November. In a zone two hours ahead that is already
    // the 15th while the first launch stays on the 14th, so the day count would depend on the
    // machine's zone.
    test::ScopedEnv tz("TZ", "UTC0");
    eng::PlayerPrefs::SetString("FirstAwakeTime", "1699920000"); // 2023-11-14 00:00 UTC, the day of "now"
    DiffConfig::Init();
    EXPECT_FALSE(DiffConfig::showResetInsert());
    clock->Advance(86400); // day 2
    EXPECT_FALSE(DiffConfig::showResetInsert());
    clock->Advance(86400); // day 3
    EXPECT_TRUE(DiffConfig::showResetInsert());

    // The clock now stands on day 3 of the old count. An unreadable first launch makes today day
    // 1, which is below the required 3, so the switch goes off again.
    eng::PlayerPrefs::SetString("FirstAwakeTime", "yesterday");
    test::LogCapture log;
    DiffConfig::Init();
    EXPECT_TRUE(log.Has("saved \"FirstAwakeTime\" \"yesterday\" is not UTC seconds", eng::LogLevel::Warning));
    EXPECT_FALSE(DiffConfig::showResetInsert()) << "counted from today";
}

TEST_F(DiffConfigTest, ABadTableIsReportedAndLeavesWhatItCannotReadAtItsDefault) {
    Table(R"({"loginClearAdCdCountry": ["ALL", "us", 7], "newbieLevelCount": "three", "freeTipCount": 2,
              "showCompleteEffect": 1, "loginClearAdCdCountryy": []})");
    test::ScopedEnv lc("LC_ALL", "en_US");
    test::LogCapture log;
    DiffConfig::Init();
    const std::string text = Joined(DiffConfig::Check());
    // Item numbers start at 0: "ALL" is item 0, "us" item 1 and 7 item 2. The misspelt key is
    // reported as unknown instead of being passed over.
    for (const char* expected : {
             "loginClearAdCdCountry: item 2: expected a string, found an integer; left out",
             "loginClearAdCdCountry: item 1 \"us\" is not a two-letter capital country code",
             "newbieLevelCount: expected an integer, found a string",
             "showCompleteEffect: expected true or false, found an integer",
             "loginClearAdCdCountryy: is not a known setting",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
    // One error for each of the five problems above, although both Init and Check have run by now.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Error), 5) << log.All();
    EXPECT_TRUE(log.Has("@DiffConfig cfg/DiffData key \"newbieLevelCount\""));
    // "ALL" survives the removal of the two bad items, so the US locale still matches.
    EXPECT_TRUE(DiffConfig::loginClearAdCd) << "the good entries still count";
    EXPECT_EQ(DiffConfig::newbieLevelCount, 0);
    EXPECT_EQ(DiffConfig::freeTipCount, 2);

    // A number no double holds is a value of the wrong type for its key alone.
    Table(R"({"freeTipCount": 2, "newbieLevelCount": 1e400})");
    // 1e400 lies beyond the largest double, about 1.8e308. The rest of the table must survive it,
    // so freeTipCount is still 2 below.
    DiffConfig::Init();
    EXPECT_NE(Joined(DiffConfig::Check()).find("newbieLevelCount: expected an integer"), std::string::npos)
        << Joined(DiffConfig::Check());
    EXPECT_EQ(DiffConfig::freeTipCount, 2);

    // One text is cut short and the other is valid JSON but not an object. In both cases the whole
    // table is lost, and Check returns a single problem instead of one per key.
    for (const char* broken : {"{\"freeTipCount\": ", "[1, 2]"}) {
        Table(broken);
        test::LogCapture again;
        DiffConfig::Init();
        EXPECT_TRUE(again.Has("every country switch is off", eng::LogLevel::Error)) << again.All();
        // The Init before this loop left 2 here, so 0 shows that a failed load also clears the
        // values of the load before.
        EXPECT_EQ(DiffConfig::freeTipCount, 0);
        EXPECT_FALSE(DiffConfig::loginClearAdCd);
        EXPECT_EQ(DiffConfig::Check().size(), 1u);
    }
}

// No overlay table is written here, so a mistake in the game's own table fails this test.
TEST_F(DiffConfigTest, TheShippedTableIsSound) {
    EXPECT_EQ(Joined(DiffConfig::Check()), "");
}

} // namespace
