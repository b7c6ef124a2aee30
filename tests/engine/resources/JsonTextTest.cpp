/*
 * Checks the step from text to a JSON document. Broken text yields nullopt and a message with line
 * and column, and no exception escapes. A number too large for a double does not fail the document
 * but becomes a string that says so. Nesting is bounded by kMaxDepth, and the message points at
 * the bracket that goes past it.
 */
#include <gtest/gtest.h>

#include "engine/resources/JsonText.h"

namespace {

TEST(JsonTextTest, TextThatIsNotJsonGivesNothingAndSaysWhereWithoutThrowing) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             // Columns count from 1: on the second line the space is column 1, "b" takes 2 to 4,
             // and the 2 found in place of a colon is column 6.
             Case{"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: syntax error while parsing object separator - "
                                           "unexpected number literal; expected ':'"},
             Case{"", "line 1, column 1: syntax error while parsing value - unexpected end of input; "
                      "expected '[', '{', or a literal"},
         }) {
        std::string error;
        EXPECT_EQ(eng::JsonText::Parse(c.text, &error), std::nullopt) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // An integer past 64 bits is kept as a double, and 1.7e308 is still below the largest double,
    // so neither is replaced by a text.
    auto doc = eng::JsonText::Parse(R"({"big": 123456789012345678901234567890, "max": 1.7e308})");
    ASSERT_TRUE(doc);
    EXPECT_TRUE((*doc)["big"].is_number_float());
}

TEST(JsonTextTest, ANumberNoDoubleHoldsIsReadAsATextSayingSoAndTheRestAsWritten) {
    auto doc = eng::JsonText::Parse("[{\"needCoin\": 90},\n {\"needCoin\": 1e400, \"s\": \"1e400\"}, -1e999]");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)[0]["needCoin"], 90);
    EXPECT_EQ((*doc)[1]["needCoin"], "1e400 (out of range)");
    EXPECT_EQ((*doc)[1]["s"], "1e400") << "a text that looks like the number stays as it is";
    EXPECT_EQ((*doc)[2], "-1e999 (out of range)");
    std::string error;
    // The number out of range comes before the syntax error and must not hide it.
    EXPECT_EQ(eng::JsonText::Parse("[1e400, }", &error), std::nullopt);
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
}

TEST(JsonTextTest, ListsAndObjectsNestAtMostTheLimitAndTextNestedWithoutEndIsRefusedUnread) {
    const std::string head = R"({"text": "[[[", "list": )"; // brackets in a string do not count
    // The object in head is the first level, so depth - 1 brackets make depth levels. Needs a
    // depth of at least 2: with 1, no value follows the key.
    auto nested = [&](int depth) {
        return head + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    EXPECT_TRUE(eng::JsonText::Parse(nested(eng::JsonText::kMaxDepth)));
    std::string error;
    EXPECT_EQ(eng::JsonText::Parse(nested(eng::JsonText::kMaxDepth + 1), &error), std::nullopt);
    // With one level too many there are kMaxDepth brackets after head, and the last of them is the
    // offender, hence head.size() + kMaxDepth. The 64 is written out, so a changed limit needs a
    // changed text here.
    EXPECT_EQ(error, "line 1, column " + std::to_string(head.size() + eng::JsonText::kMaxDepth) +
                         ": lists and objects nest deeper than 64 levels");
    EXPECT_EQ(eng::JsonText::Parse(std::string(100000, '[') + std::string(100000, ']')), std::nullopt);
}

} // namespace
