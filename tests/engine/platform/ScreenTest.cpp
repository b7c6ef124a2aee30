/*
 * Checks how the screen size, insets and dpi become a safe area and a design scale. SafeAreaOf and
 * DesignScale work on their arguments alone, while the setters change static state shared by the
 * whole process, which is why the state test ends with Reset.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace {

using eng::Screen;
using eng::ScreenInsets;
using eng::ScreenRect;

TEST(ScreenTest, SafeAreaIsWhatTheInsetsLeave) {
    struct Case {
        const char* name;
        ScreenInsets insets;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"none", {}, {0, 0, 1080, 2340}},
        {"notch on top", {0, 90, 0, 0}, {0, 90, 1080, 2250}},
        {"all sides", {10, 90, 20, 60}, {10, 90, 1050, 2190}},
        {"negative insets count as zero", {-5, -5, -5, -5}, {0, 0, 1080, 2340}},
        {"insets that meet leave nothing", {700, 0, 700, 0}, {700, 0, 0, 2340}},
        {"larger than the screen", {2000, 3000, 0, 0}, {1080, 2340, 0, 0}},
    };
    // A rect is x, y, width, height. With 700 taken on both sides of 1080, the left edge stays at
    // 700 and the width stops at 0 instead of going to -320.
    for (const Case& c : cases) EXPECT_EQ(Screen::SafeAreaOf(1080, 2340, c.insets), c.expected) << c.name;
}

TEST(ScreenTest, StateKeepsSaneValuesAndResetsToTheDesignSize) {
    Screen::SetSize(0, -3);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::SetDpi(-1.0f);
    EXPECT_EQ(Screen::Dpi(), Screen::kDefaultDpi);
    Screen::SetSize(720, 1280);
    Screen::SetInsets({0, 40, 0, 0});
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 40, 720, 1240}));

    Screen::Reset();
    EXPECT_EQ(Screen::Width(), Screen::kDesignWidth);
    EXPECT_EQ(Screen::Height(), Screen::kDesignHeight);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 640, 1136}));
}

TEST(ScreenTest, DesignScaleFitsTheNarrowerSide) {
    EXPECT_FLOAT_EQ(Screen::DesignScale(640, 1136), 1.0f);
    // The smaller ratio wins: 1280 / 640 = 2 against 4000 / 1136, about 3.5.
    EXPECT_FLOAT_EQ(Screen::DesignScale(1280, 4000), 2.0f); // tall phone: width decides
    EXPECT_FLOAT_EQ(Screen::DesignScale(4000, 568), 0.5f);  // wide window: height decides
    // A side of zero gives 1, not a scale of 0.
    EXPECT_FLOAT_EQ(Screen::DesignScale(0, 100), 1.0f);
}

} // namespace
