#include <gtest/gtest.h>

#include "engine/resources/JsonText.h"

namespace {

TEST(JsonTextTest, TextThatIsNotJsonGivesNothingAndSaysWhereWithoutThrowing) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"[{\"needCoin\": 90},\n {\"needCoin\": 1e400}]",
                  "line 2, column 15: number 1e400 is out of range"},
             Case{"[1, -1e999]", "line 1, column 5: number -1e999 is out of range"},
             Case{"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: syntax error while parsing object separator - "
                                           "unexpected number literal; expected ':'"},
             Case{"", "line 1, column 1: syntax error while parsing value - unexpected end of input; "
                      "expected '[', '{', or a literal"},
         }) {
        std::string error;
        EXPECT_EQ(eng::JsonText::Parse(c.text, &error), std::nullopt) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    auto doc = eng::JsonText::Parse(R"({"big": 123456789012345678901234567890, "max": 1.7e308})");
    ASSERT_TRUE(doc);
    EXPECT_TRUE((*doc)["big"].is_number_float());
}

} // namespace
