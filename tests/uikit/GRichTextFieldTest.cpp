#include <gtest/gtest.h>

#include "uikit/GRichTextField.h"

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
