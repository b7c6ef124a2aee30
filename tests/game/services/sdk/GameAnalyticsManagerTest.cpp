/*
 * Checks that GetProgressionParam turns an integer game_stage, 32 or 64 bits wide, into "level"
 * and three digits, so 5 gives level005. The other inputs give an empty string: 1000, -1, a
 * double, a string and a missing key.
 */
#include <gtest/gtest.h>

#include "game/services/sdk/GameAnalyticsManager.h"

namespace {

TEST(GameAnalyticsManagerTest, TheProgressionIsTheLevelInThreeDigits) {
    struct Case {
        AnalyticsParams params;
        const char* text;
    };
    const Case cases[] = {
        {{{"game_stage", int64_t{5}}}, "level005"},   {{{"game_stage", int32_t{47}}}, "level047"},
        {{{"game_stage", int64_t{999}}}, "level999"}, {{{"game_stage", int64_t{1000}}}, ""},
        {{{"game_stage", int64_t{-1}}}, ""},          {{{"game_stage", 5.0}}, ""},
        {{{"game_stage", std::string("5")}}, ""},     {{{"rank", int64_t{1}}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameAnalyticsManager::GetProgressionParam(c.params), c.text) << c.text;
}

} // namespace
