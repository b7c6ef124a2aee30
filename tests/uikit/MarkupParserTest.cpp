/*
 * Parses bracketed markup with MarkupParser, flattens the resulting runs into one string and
 * compares that with an expected string. Most tests pass a table to Check, which runs each row
 * through the shared default parser and also looks at what was logged. The last test registers
 * tags on a parser of its own and confirms that the default parser does not pick them up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include <fmt/format.h>

#include "support/LogCapture.h"
#include "uikit/MarkupParser.h"

namespace {

using namespace uikit;

// "Win<b>| <>|3<c#ff0000>": each run's text, then its style.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        const TextRunStyle& s = r.style;
        // Each run ends in ">", so a non-empty string means that a run came before this one.
        if (!out.empty()) out += "|";
        out += r.text + "<";
        if (s.bold) out += "b";
        if (s.italic) out += "i";
        if (s.underline) out += "u";
        // Rounds instead of truncating, so a channel stored just below its whole byte value does
        // not print one too low.
        auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        if (s.hasColor)
            out += fmt::format("c#{:02x}{:02x}{:02x}", byte(s.color.r), byte(s.color.g), byte(s.color.b));
        if (s.size > 0) out += fmt::format("s{}", s.size);
        if (!s.link.empty()) out += "l=" + s.link;
        out += ">";
    }
    return out;
}

struct Case {
    const char* markup;
    const char* runs;
    const char* logged = nullptr; // null: nothing is logged
};

void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // A new capture for each row, so a warning from one row can neither satisfy nor fail the
        // next.
        test::LogCapture log;
        EXPECT_EQ(Describe(MarkupParser::Default().Parse(c.markup)), c.runs) << c.markup;
        if (c.logged)
            EXPECT_TRUE(log.Has(c.logged, eng::LogLevel::Warning)) << c.markup << "\n" << log.All();
        else
            EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << c.markup << "\n" << log.All();
    }
}

TEST(MarkupParserTest, BuiltInTagsStyleRunsAndNestInsideEachOther) {
    Check({
        {"", ""},
        {"plain", "plain<>"},
        {"[b]Win[/b] [color=#ff0000]3[/color][br]", "Win<b>| <>|3<c#ff0000>|\n<>"},
        {"[b]a[i]b[/i]c[/b]d", "a<b>|b<bi>|c<b>|d<>"},
        {"[b]a[/b][b]b[/b]", "ab<b>"}, // one style, one run
        {"[color=#00ff00][u]x[/u][/color]", "x<uc#00ff00>"},
        {"[size=40]big[/size]", "big<s40>"},
        {"[url=https://korvel.example/help]help[/url]", "help<ul=https://korvel.example/help>"},
        {"[i]to the end", "to the end<i>"},
        {"[b]مرحبا[/b] ok", "مرحبا<b>| ok<>"},
    });
}

// In the last row the first bracket is kept as text and the tag starts at the second one.
TEST(MarkupParserTest, WhatIsNoTagStaysAsText) {
    Check({
        {"x [wave]y[/wave]", "x [wave]y[/wave]<>"},
        {"a [b", "a [b<>"},
        {"a] b", "a] b<>"},
        {"[]", "[]<>"},
        {"[B]loud[/B]", "[B]loud[/B]<>"},
        {"[[b]x[/b]", "[<>|x<b>"},
    });
}

// In the second row [/b] matches nothing open, so it is dropped without splitting the run "ab". In
// the third, [/b] also ends the italic, which leaves the later [/i] with nothing to close.
TEST(MarkupParserTest, StrayAndCrossedClosingTagsCloseOnlyWhatTheyOpened) {
    Check({
        {"[/b]x", "x<>", "[/b]"},
        {"[color=#00ff00]a[/b]b[/color]c", "ab<c#00ff00>|c<>", "[/b]"},
        // Closing the outer tag closes what was opened inside it.
        {"[b][i]x[/b]y[/i]", "x<bi>|y<>", "[/i]"},
    });
}

TEST(MarkupParserTest, BadAttributesAreLoggedAndLeaveTheStyle) {
    Check({
        {"[color=red]r[/color]", "r<>", "bad colour \"red\""},
        {"[color]r[/color]", "r<>", "bad colour \"\""},
        {"[b][size=huge]n[/size][/b]", "n<b>", "bad size \"huge\""},
        {"[size=-3]n[/size]", "n<>", "bad size \"-3\""},
    });
}

TEST(MarkupParserTest, TheGameAddsAndReplacesTags) {
    MarkupParser parser;
    EXPECT_TRUE(parser.HasTag("br"));
    EXPECT_FALSE(parser.HasTag("wave"));
    parser.RegisterTag("wave", [](MarkupState& s, std::string_view, bool closing) {
        if (closing) return s.PopStyle();
        // Starts from the style in force, so the tag adds italic to whatever surrounds it instead
        // of replacing it.
        TextRunStyle style = s.Style();
        style.italic = true;
        s.PushStyle(style);
    });
    // A tag that only writes text, and a line break of the game's own.
    parser.RegisterTag("coin", [](MarkupState& s, std::string_view attr, bool closing) {
        // Text takes the current style, so "(5)" joins the italic "y" in one run. Nothing was
        // pushed, so closing has nothing to pop.
        if (!closing) s.AppendText(fmt::format("({})", attr));
    });
    parser.RegisterTag("br", [](MarkupState& s, std::string_view, bool closing) {
        if (!closing) s.AppendText(" / ");
    });
    EXPECT_TRUE(parser.HasTag("wave"));
    EXPECT_EQ(Describe(parser.Parse("x [wave]y[coin=5][/wave][br]z")), "x <>|y(5)<i>| / z<>");
    // Closing the game's tag pops its own style, not the one opened inside it.
    EXPECT_EQ(Describe(parser.Parse("[wave]a[b]b[/wave]c")), "a<i>|b<bi>|c<>");
    // Other parsers keep their own tags.
    EXPECT_EQ(Describe(MarkupParser::Default().Parse("[wave]y[/wave][br]")), "[wave]y[/wave]\n<>");
}

} // namespace
