#include <gtest/gtest.h>

#include "engine/platform/WindowSettings.h"
#include "support/LogCapture.h"

namespace {

using eng::WindowSettings;

TEST(WindowSettingsTest, ParsesSizesAndRejectsBadOnesWithAWarning) {
    EXPECT_EQ(WindowSettings::ParseSize("360x640", "--window"), glm::ivec2(360, 640));
    EXPECT_EQ(WindowSettings::ParseSize("1080X1920", "--window"), glm::ivec2(1080, 1920));
    for (const char* bad : {"", "360", "x640", "360x", "0x640", "-1x640", "360x640x2", "a x b", "99999x10"}) {
        test::LogCapture log;
        EXPECT_FALSE(WindowSettings::ParseSize(bad, "--window")) << bad;
        EXPECT_TRUE(log.Has("--window", eng::LogLevel::Warning)) << bad;
    }
}

TEST(WindowSettingsTest, FitsThePortraitDesignToTheDisplay) {
    WindowSettings s;
    // 90 % of a 1000 px high display, at the design aspect.
    EXPECT_EQ(s.WindowSizeFor({1920, 1000}), glm::ivec2(507, 900));
    // A display too narrow for that height narrows the window instead.
    EXPECT_EQ(s.WindowSizeFor({400, 1000}), glm::ivec2(360, 639));
    // Unknown display: the design size.
    EXPECT_EQ(s.WindowSizeFor({0, 0}), glm::ivec2(640, 1136));
    s.displayShare = 5.0f; // out of range: the default share
    EXPECT_EQ(s.WindowSizeFor({1920, 1000}), glm::ivec2(507, 900));
    s.size = {320, 568};
    EXPECT_EQ(s.WindowSizeFor({1920, 1000}), glm::ivec2(320, 568));
}

} // namespace
