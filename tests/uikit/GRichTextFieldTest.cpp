#include <gtest/gtest.h>

#include "uikit/GRichTextField.h"
#include "uikit/UIConfig.h"

namespace {

TEST(GRichTextFieldTest, BreaksLinesAtBrAndKeepsStyledRuns) {
    uikit::GRichTextField field;
    field.SetText("[color=#ff0000]3[/color] coins[br]next level");
    ASSERT_EQ(field.LineCount(), 2);
    EXPECT_EQ(field.LineText(0), "3 coins");
    EXPECT_EQ(field.LineText(1), "next level");
    ASSERT_GE(field.SegmentCount(0), 2);
    EXPECT_TRUE(field.GetSegment(0, 0).hasColor);
    EXPECT_FLOAT_EQ(field.GetSegment(0, 0).color.r, 1.0f);
    EXPECT_FALSE(field.GetSegment(0, 1).hasColor);
    EXPECT_GT(field.GetSegment(0, 1).x, 0.0f);
}

} // namespace

namespace {

// Right to left, a line's styled runs go from the right edge: the first one read is rightmost.
TEST(GRichTextFieldTest, RunsGoInTheParagraphsDirection) {
    struct Case {
        uikit::TextDirection direction;
        const char* text;
        bool firstIsRightmost;
    };
    const Case cases[] = {
        {uikit::TextDirection::RightToLeft, "[color=#ff0000]مرحبا[/color] بك", true},
        {uikit::TextDirection::LeftToRight, "[color=#ff0000]Hello[/color] you", false},
        // Latin inside an Arabic paragraph keeps its own order.
        {uikit::TextDirection::RightToLeft, "[b]Level[/b] [color=#ff0000]12[/color]", false},
        // No Arabic letter at all: the pieces read left to right, as a plain text of them does.
        {uikit::TextDirection::RightToLeft, "[color=#ff0000]+42[/color] x5", false},
    };
    for (const Case& c : cases) {
        uikit::UIConfig::SetTextDirection(c.direction);
        uikit::GRichTextField field;
        field.SetText(c.text);
        ASSERT_GE(field.SegmentCount(0), 2) << c.text;
        EXPECT_EQ(field.GetSegment(0, 0).x > field.GetSegment(0, 1).x, c.firstIsRightmost) << c.text;
    }
    uikit::UIConfig::Reset();
}

} // namespace
