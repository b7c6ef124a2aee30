/*
 * Checks how shaped text becomes positioned lines: where it wraps, how lines are stacked and
 * aligned, and in what order glyphs stand when directions mix. Each test builds a fresh layout
 * from a string and a style through the shared shaper, then reads its lines, glyphs and code
 * points. Lines and glyph clusters are indexed by code point, not by byte, and a line's end is
 * exclusive. Where no wrap width is set, only explicit breaks start a new line.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TextTestSupport.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextLayout.h"

namespace {

using eng::TextAlign;
using eng::TextLayout;
using test::LanguageSample;

std::shared_ptr<const TextLayout> Lay(const std::string& text, eng::TextStyle style) {
    return TextLayout::Build(test::Shaper(), text, style);
}

// x of the first glyph of code point `index`.
float XOf(const TextLayout& layout, std::uint32_t index) {
    // Glyphs are stored in an order that need not be the text's, so the glyph is looked up by
    // cluster.
    for (const eng::LaidOutGlyph& g : layout.Glyphs())
        if (g.cluster == index) return g.x;
    // A fatal assertion is not allowed in a function that returns a value, so the failure is
    // recorded and the test runs on with -1.
    ADD_FAILURE() << "no glyph for code point " << index;
    return -1.0f;
}

// Runs the wrapping rules once for each sample sentence, so scripts without spaces between words
// are held to them too.
class WrappingPerLanguage : public ::testing::TestWithParam<LanguageSample> {};

TEST_P(WrappingPerLanguage, LinesFitTheWidthAndKeepEveryCharacter) {
    const LanguageSample& sample = GetParam();
    eng::TextStyle style = test::Style(sample.language, 20.0f);
    style.wrapWidth = 150.0f;
    // The sentence is doubled so that it needs more than two lines at this width.
    const std::string text = std::string(sample.text) + " " + sample.text;
    const auto layout = Lay(text, style);
    const auto& lines = layout->Lines();
    ASSERT_GT(lines.size(), 2u);
    const std::u32string& cps = layout->CodePoints();
    std::uint32_t expectedStart = 0;
    for (const eng::TextLine& line : lines) {
        // The small margin covers float rounding in the summed advances. The pointer difference
        // gives the line's index for the message.
        EXPECT_LE(line.width, style.wrapWidth + 0.01f) << layout->LineText(&line - lines.data());
        EXPECT_GT(line.end, line.start);
        // Between lines only the spaces that were broken at are dropped.
        for (std::uint32_t i = expectedStart; i < line.start; ++i) EXPECT_TRUE(eng::LineBreaker::IsSpace(cps[i]));
        // The next line's gap is counted from here, so a character lost between two lines shows up
        // as one that is not a space.
        expectedStart = line.end;
        for (std::uint32_t g = line.glyphBegin; g < line.glyphEnd; ++g) {
            EXPECT_GE(layout->Glyphs()[g].x, line.x - 2.0f);
            EXPECT_LE(layout->Glyphs()[g].x, line.x + line.width + 0.01f);
        }
    }
    // The last line must reach the end of the text, less one space if the text ends in one.
    EXPECT_EQ(lines.back().end, cps.size() - (cps.back() == ' ' ? 1 : 0));
    EXPECT_FLOAT_EQ(layout->Height(), layout->LineHeight() * static_cast<float>(lines.size()));
}

// The language code becomes the test's name, so codes must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Text, WrappingPerLanguage, ::testing::ValuesIn(test::kSamples),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(TextLayout, EnglishWrapsAtSpacesOnlyAndNeverSplitsAWord) {
    eng::TextStyle style = test::Style("en_US", 20.0f);
    style.wrapWidth = 200.0f;
    const std::string text = "Collect every coin on the track before the timer runs out to unlock the golden car";
    const auto layout = Lay(text, style);
    ASSERT_GE(layout->Lines().size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < layout->Lines().size(); ++i) {
        const std::string line = layout->LineText(i);
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // The lines joined by single spaces must give the input back, which proves that each break
        // dropped one space and split no word.
        joined += (i ? " " : "") + line;
    }
    EXPECT_EQ(joined, text);
    // Greedy: the next word would not have fit on the line before.
    const auto& lines = layout->Lines();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string next = layout->LineText(i + 1);
        // If the next line is a single word, find returns npos and substr takes all of it.
        const std::string grown = layout->LineText(i) + " " + next.substr(0, next.find(' '));
        // Measured without a wrap width, so the longer line stays whole and shows its real width,
        // which must be over 200.
        EXPECT_GT(Lay(grown, test::Style("en_US", 20.0f))->Width(), style.wrapWidth) << grown;
    }
}

TEST(TextLayout, WordLongerThanTheWidthBreaksBetweenClusters) {
    eng::TextStyle style = test::Style("en_US", 20.0f);
    style.wrapWidth = 60.0f;
    const auto layout = Lay("Supercalifragilistic", style);
    // There is no space to break at, so the word itself must be split rather than run past the
    // edge.
    ASSERT_GT(layout->Lines().size(), 1u);
    for (const eng::TextLine& line : layout->Lines()) EXPECT_LE(line.width, 60.01f);
}

TEST(TextLayout, ChineseAvoidsBreakingBeforeClosingPunctuation) {
    eng::TextStyle style = test::Style("zh_CN", 20.0f);
    const auto one = Lay("准备好了吗", style);
    style.wrapWidth = one->Width() + 1.0f; // 5 ideographs fit, the full stop does not
    const auto layout = Lay("准备好了吗。开始", style);
    ASSERT_GE(layout->Lines().size(), 2u);
    // rfind with position 0 returns 0 only if the line starts with the full stop. Filling the
    // first line with all five ideographs would put it there.
    EXPECT_NE(layout->LineText(1).rfind("。", 0), 0u) << layout->LineText(1);
}

TEST(TextLayout, ExplicitBreaksMakeLinesEvenWhenEmpty) {
    // A carriage return with a line feed is one break, U+2028 is a break as well, and empty text
    // still has one line, so a caret or a background has a height.
    const std::pair<const char*, std::size_t> cases[] = {
        {"one", 1}, {"one\ntwo", 2}, {"one\r\ntwo", 2}, {"one\n\nthree", 3}, {"one\u2028two", 2}, {"", 1}};
    for (const auto& [text, count] : cases) {
        const auto layout = Lay(text, test::Style("en_US"));
        ASSERT_EQ(layout->Lines().size(), count) << text;
        EXPECT_FLOAT_EQ(layout->Height(), layout->LineHeight() * static_cast<float>(count));
        // An empty line takes up a full line height like the others, so the baselines stay evenly
        // spaced.
        for (std::size_t i = 1; i < count; ++i)
            EXPECT_FLOAT_EQ(layout->Lines()[i].baseline - layout->Lines()[i - 1].baseline, layout->LineHeight());
    }
    // The line feed of the pair must not slip into the second line's text.
    EXPECT_EQ(Lay("one\r\ntwo", test::Style("en_US"))->LineText(1), "two");
}

TEST(TextLayout, LineSpacingScalesLineHeight) {
    eng::TextStyle style = test::Style("en_US", 20.0f);
    const float natural = Lay("a", style)->LineHeight();
    EXPECT_GT(natural, 20.0f);
    style.lineSpacing = 1.5f;
    // The factor applies to the font's natural line height, which is above the pixel size, and not
    // to the pixel size itself.
    EXPECT_FLOAT_EQ(Lay("a", style)->LineHeight(), natural * 1.5f);
}

TEST(TextLayout, AlignmentIsMirroredForRightToLeftParagraphs) {
    struct Case {
        const char* language;
        const char* text;
        TextAlign align;
        float expectedSlackShare; // of the free space, left of the line
    };
    const Case cases[] = {
        {"en_US", "Start", TextAlign::Left, 0.0f},    {"en_US", "Start", TextAlign::Center, 0.5f},
        {"en_US", "Start", TextAlign::Right, 1.0f},   {"ar_SA", "ابدأ", TextAlign::Left, 1.0f},
        {"ar_SA", "ابدأ", TextAlign::Center, 0.5f},   {"ar_SA", "ابدأ", TextAlign::Right, 0.0f},
    };
    for (const Case& c : cases) {
        eng::TextStyle style = test::Style(c.language);
        style.wrapWidth = 300.0f;
        style.align = c.align;
        const auto layout = Lay(c.text, style);
        ASSERT_EQ(layout->Lines().size(), 1u);
        const eng::TextLine& line = layout->Lines()[0];
        EXPECT_NEAR(line.x, (300.0f - line.width) * c.expectedSlackShare, 0.01f) << c.text << int(c.align);
    }
}

TEST(TextLayout, MixedArabicKeepsNumbersAndLatinLeftToRight) {
    struct Case {
        const char* text;
        eng::TextDirection direction;
        bool arabicLeftOfLatin;
    };
    // "Level 12 مستوى": code points 6 and 7 are the digits, 0 is "L", 9.. the Arabic word.
    const Case cases[] = {
        {"Level 12 مستوى", eng::TextDirection::Auto, false},
        {"Level 12 مستوى", eng::TextDirection::RightToLeft, true},
    };
    for (const Case& c : cases) {
        eng::TextStyle style = test::Style("ar_SA");
        // With Auto the text decides and not the language: it starts with a Latin letter, so the
        // paragraph runs left to right even under ar_SA.
        style.direction = c.direction;
        const auto layout = Lay(c.text, style);
        EXPECT_EQ(layout->MissingGlyphs(), 0);
        EXPECT_LT(XOf(*layout, 0), XOf(*layout, 6)) << c.text;
        EXPECT_LT(XOf(*layout, 6), XOf(*layout, 7)) << c.text;
        // Inside the Arabic word the first letter is rightmost.
        EXPECT_GT(XOf(*layout, 9), XOf(*layout, 13));
        // Only the order of the two parts depends on the paragraph's direction; the order inside
        // each part, checked above, does not.
        EXPECT_EQ(XOf(*layout, 9) < XOf(*layout, 0), c.arabicLeftOfLatin);
    }
    // Arabic first: an RTL paragraph; the number still reads 12, to the left of the word.
    const auto layout = Lay("مستوى 12", test::Style("ar_SA"));
    ASSERT_TRUE(layout->Lines()[0].rightToLeft);
    EXPECT_LT(XOf(*layout, 6), XOf(*layout, 7));
    // Code points 0 to 4 are the word, 5 is the space, 6 and 7 the digits. Letter 4 is the
    // leftmost of the word, so being left of it means being left of the whole word.
    EXPECT_LT(XOf(*layout, 7), XOf(*layout, 4));
}

// A coin reward or a multiplier in an Arabic layout: no Arabic letter in it, so its sign
// stays in front ("+42", not "42+"), while it is aligned as the layout's other text.
TEST(TextLayout, ANumberInARightToLeftLayoutReadsLeftToRight) {
    for (const char* text : {"+42", "x5", "50%"}) {
        eng::TextStyle style = test::Style("ar_SA");
        style.direction = eng::TextDirection::RightToLeft;
        const auto layout = Lay(text, style);
        // Code point 0 is the sign or first digit, and it must stay left of what follows although
        // the paragraph runs the other way.
        EXPECT_LT(XOf(*layout, 0), XOf(*layout, 1)) << text;
        EXPECT_TRUE(layout->Lines()[0].rightToLeft) << text;
    }
}

TEST(TextLayout, WrappedRightToLeftTextStartsEachLineAtTheRight) {
    eng::TextStyle style = test::Style("ar_SA", 20.0f);
    style.wrapWidth = 120.0f;
    const auto layout = Lay("مرحبا بك في السباق هل أنت مستعد للفوز", style);
    ASSERT_GT(layout->Lines().size(), 1u);
    for (const eng::TextLine& line : layout->Lines()) {
        // Each line ends at the wrap width whatever its own length, so the free space is on the
        // left.
        EXPECT_NEAR(line.x + line.width, 120.0f, 0.01f);
        // The line's first logical letter sits at its right end.
        EXPECT_GT(XOf(*layout, line.start), XOf(*layout, line.end - 1));
    }
}

TEST(TextLayout, MeasuresWithoutWrappingAsTheShapedWidth) {
    const eng::TextStyle style = test::Style("en_US", 30.0f);
    const auto layout = Lay("Finish line", style);
    // Without wrapping, the layout must add nothing to the shaper's advances, so the two widths
    // agree.
    EXPECT_FLOAT_EQ(layout->Width(), test::Shaper().Shape("Finish line", style).Width());
    EXPECT_GT(Lay("Finish line!", style)->Width(), layout->Width());
    EXPECT_FLOAT_EQ(Lay("", style)->Width(), 0.0f);
}

} // namespace
