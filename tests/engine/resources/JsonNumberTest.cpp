/*
 * Checks how parsed JSON numbers become C++ ints and floats. A value that the target type or the
 * asked range cannot hold comes back as nullopt with the reason in words, and is not wrapped,
 * clamped or made infinite. Each test parses a literal first, so the converter meets the integer
 * or double that the parser chose, and then compares both the result and the text left in why.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonNumber.h"

namespace {

using nlohmann::json;

TEST(JsonNumberTest, IntegersOutsideTheFieldAreRefusedNotWrapped) {
    struct Case {
        const char* text;
        int min, max;
        std::optional<int> value;
        const char* why;
    };
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The large values are ones a plain narrowing would disguise: 18446744073709551615 is 2^64 - 1
    // and would turn into -1, 1099511627776 is 2^40 and would turn into 0.
    for (const Case& c : {
             Case{"-2147483648", lo, hi, lo, ""},
             Case{"2147483647", lo, hi, hi, ""},
             Case{"18446744073709551615", lo, hi, std::nullopt,
                  "integer 18446744073709551615 is out of range"},
             Case{"1099511627776", lo, hi, std::nullopt, "integer 1099511627776 is out of range"},
             Case{"-9223372036854775808", lo, hi, std::nullopt,
                  "integer -9223372036854775808 is out of range"},
             Case{"100", 0, 100, 100, ""},
             Case{"101", 0, 100, std::nullopt, "integer 101 is outside 0 to 100"},
             Case{"5", -10, -1, std::nullopt, "integer 5 is outside -10 to -1"},
         }) {
        // Fresh for each case, so an empty text after a success shows that nothing was written.
        std::string why;
        EXPECT_EQ(eng::JsonNumber::ToInt(json::parse(c.text), &why, c.min, c.max), c.value) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    // Integers past 64 bits arrive as doubles and are still integers, too large ones.
    EXPECT_TRUE(eng::JsonNumber::IsInteger(json::parse("123456789012345678901234567890")));
    EXPECT_FALSE(eng::JsonNumber::IsInteger(json::parse("1.5")));
}

TEST(JsonNumberTest, FloatsPastTheLargestFloatAreRefusedNotInfinite) {
    std::string why;
    EXPECT_EQ(eng::JsonNumber::ToFloat(json::parse("-3.4e38"), &why), -3.4e38f);
    // 2^64 - 1 has no exact float. The nearest is 2^64, and the literal on the right rounds to the
    // same value.
    EXPECT_EQ(eng::JsonNumber::ToFloat(json::parse("18446744073709551615"), &why), 18446744073709551615.0f);
    EXPECT_EQ(why, "");
    // 1e39 fits a double but lies past the largest float, about 3.4e38.
    EXPECT_EQ(eng::JsonNumber::ToFloat(json::parse("1e39"), &why), std::nullopt);
    EXPECT_EQ(why, "number 1e+39 is out of range");

    float v[3];
    // Still holds the message for 1e39, while the next two calls must leave it empty.
    why.clear();
    EXPECT_FALSE(eng::JsonNumber::ToFloats(json::parse("[1, 2]"), v, why));
    EXPECT_FALSE(eng::JsonNumber::ToFloats(json::parse("[1, \"2\", 3]"), v, why));
    EXPECT_EQ(why, "") << "not three numbers: nothing out of range";
    EXPECT_FALSE(eng::JsonNumber::ToFloats(json::parse("[1, -1e39, 3]"), v, why));
    EXPECT_EQ(why, "number -1e+39 is out of range");
    EXPECT_TRUE(eng::JsonNumber::ToFloats(json::parse("[1, 2, 3.5]"), v, why));
    EXPECT_EQ(v[2], 3.5f);
}

} // namespace
