/*
 * Checks how a road descriptor such as 12+2#1 is read into a road id, a height and a block id,
 * which texts are refused, and how a comma-separated list is cut into descriptors.
 */
#include <gtest/gtest.h>

#include "game/race/PrefabInfo.h"

namespace {

TEST(PrefabInfoTest, DescriptorsGiveRoadHeightAndBlock) {
    struct Case {
        const char* text;
        int road, height, block;
    };
    // Without a suffix the height is 0 and the block -1, and the two suffixes may come in either
    // order. In 12+3+4 the first height counts, so 3 is expected, not 7.
    for (auto c : {Case{"5", 5, 0, -1}, Case{"12+2", 12, 2, -1}, Case{"12-2", 12, -2, -1}, Case{"7-3#1", 7, -3, 1},
                   Case{"7#1-3", 7, -3, 1}, Case{"7#1+2", 7, 2, 1}, Case{"7+2#1", 7, 2, 1}, Case{"12+3+4", 12, 3, -1},
                   Case{"12#0", 12, 0, 0}, Case{" 12 ", 12, 0, -1}}) {
        std::string error;
        auto info = PrefabInfo::Parse(c.text, &error);
        ASSERT_TRUE(info) << c.text << ": " << error;
        EXPECT_EQ(info->roadId, c.road) << c.text;
        EXPECT_EQ(info->calcHeight, c.height) << c.text;
        EXPECT_EQ(info->blockId, c.block) << c.text;
    }
}

TEST(PrefabInfoTest, NumbersThatDoNotParseAreErrorsNamingTheDescriptor) {
    // Blanks around the whole text pass in the table above, but one before the sign does not. The
    // last number is too large for a 32-bit int.
    for (auto text : {"12+", "12#", "12--3", "12 +3", "+5", "", "x", "99999999999"}) {
        std::string error;
        EXPECT_FALSE(PrefabInfo::Parse(text, &error)) << text;
        EXPECT_NE(error.find(std::string("\"") + text + "\""), std::string::npos) << error;
    }
}

TEST(PrefabInfoTest, SplitKeepsEmptyDescriptors) {
    EXPECT_EQ(PrefabInfo::Split("1,2+2,3"), (std::vector<std::string_view>{"1", "2+2", "3"}));
    EXPECT_EQ(PrefabInfo::Split(""), (std::vector<std::string_view>{""}));
    EXPECT_EQ(PrefabInfo::Split("1,"), (std::vector<std::string_view>{"1", ""}));
}

} // namespace
