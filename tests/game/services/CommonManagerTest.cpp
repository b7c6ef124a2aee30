/*
 * Checks three answers of the common manager: which event names are ignored, which country the
 * device is in, and the fixed figures for screen density and notch. The first two run as tables of
 * cases. The ignore list lives in a singleton and the country is read from the LC_ALL variable, so
 * each case sets up its own state before asking.
 */
#include <gtest/gtest.h>

#include "game/services/CommonManager.h"
#include "game/services/ThirdEvent.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using CommonManagerTest = test::ServicesFixture;

TEST_F(CommonManagerTest, TheIgnoreListTakesEachNameWithoutItsSpacesAndSkipsEmptyOnes) {
    struct Case {
        const char* list;
        std::vector<std::string> ignored;
        int warnings;
    };
    // Empty names between commas cost one warning per list, not one each: " , " holds two and
    // still expects 1. A list that is blank as a whole expects none.
    const Case cases[] = {
        {"game_start,RATE", {"game_start", "RATE"}, 0},
        {" game_start , RATE ", {"game_start", "RATE"}, 0},
        {"game_start,,RATE,", {"game_start", "RATE"}, 1},
        {"", {}, 0},
        {"  ", {}, 0},
        {" , ", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.list + "\"");
        // Without the reset, names from an earlier case would still be ignored and could hide a
        // failure.
        CommonManager::ResetInstance();
        test::LogCapture log;
        auto& common = CommonManager::inst();
        common.SetIgnoreEvent(c.list);
        for (const auto& name : c.ignored) EXPECT_TRUE(common.IsIgnoreEvent(name)) << name;
        EXPECT_FALSE(common.IsIgnoreEvent(""));
        EXPECT_FALSE(common.IsIgnoreEvent("game_end"));
        EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), c.warnings) << log.All();
    }
    // The set only grows.
    CommonManager::inst().SetIgnoreEvent("UI_SHOW");
    CommonManager::inst().SetIgnoreEvent("RATE");
    EXPECT_TRUE(CommonManager::inst().IsIgnoreEvent("UI_SHOW"));
}

TEST_F(CommonManagerTest, TheFixedCountryFallsBackOnTheSystemLanguage) {
    struct Case {
        const char* locale;
        const char* country;
        const char* fixed;
    };
    // The plain code comes from the region part alone; the fixed one uses the language when there
    // is no region. "zh-Hant" gives "" and then "TW", while "de" has no fallback and stays empty.
    // "U$" is not taken as a region, and "en" brings no country either.
    const Case cases[] = {
        {"en_GB.UTF-8", "GB", "GB"},
        {"zh", "", "CN"},
        {"zh-Hans", "", "CN"},
        {"zh-Hant", "", "TW"},
        {"ko.UTF-8", "", "KR"},
        {"pt", "", "BR"},
        {"ru", "", "RU"},
        {"de", "", ""},
        {"C", "", ""},
        {"ja_JP", "JP", "JP"},
        {"en_U$", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        test::ScopedEnv lc("LC_ALL", c.locale);
        EXPECT_EQ(CommonManager::inst().GetCurCountryCode(), c.country);
        EXPECT_EQ(CommonManager::inst().GetCurFixedCountryCode(), c.fixed);
    }
}

TEST_F(CommonManagerTest, DeviceFiguresOfThisPlatform) {
    const auto& common = CommonManager::inst();
    EXPECT_EQ(common.GetStandDpi(), 160);
    EXPECT_FALSE(common.HasBangs());
    EXPECT_EQ(common.GetBangsHeight(), 0);
}

} // namespace
