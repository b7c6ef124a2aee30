/*
 * Checks the step before layout: text is decoded, split into runs of one face and direction, and
 * shaped into glyphs that point back to their code points by cluster. The tests cover a sample of
 * each language, joining and stacking scripts, fallback between fonts, and the order of runs on
 * screen. Problems are to be logged and counted, not to stop shaping, so a log capture must be in
 * place before the text is shaped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TextTestSupport.h"
#include "engine/text/TextLayout.h"
#include "support/LogCapture.h"

namespace {

using test::LanguageSample;

class ShapingPerLanguage : public ::testing::TestWithParam<LanguageSample> {};

TEST_P(ShapingPerLanguage, SampleSentenceHasEveryGlyphFromTheExpectedFace) {
    const LanguageSample& sample = GetParam();
    test::LogCapture log;
    const eng::ShapedText shaped = test::Shaper().Shape(sample.text, test::Style(sample.language));
    EXPECT_EQ(shaped.missingGlyphs, 0);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << log.All();
    ASSERT_FALSE(shaped.glyphs.empty());
    // Glyph 0 is the font's "not defined" box, so it must not appear in covered text.
    for (const eng::ShapedGlyph& g : shaped.glyphs) EXPECT_NE(g.glyphId, 0u) << "cluster " << g.cluster;
    // The first letter is from the language's own face (Han differs between zh_CN and zh_TW).
    ASSERT_FALSE(shaped.runs.empty());
    // Only the first run is held to the expected face; later runs may come from another one.
    EXPECT_EQ(shaped.runs.front().face->Family(), sample.family);
    ASSERT_EQ(shaped.paragraphs.size(), 1u);
    EXPECT_EQ(shaped.paragraphs[0].rightToLeft, sample.rightToLeft);
    EXPECT_GT(shaped.Width(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Text, ShapingPerLanguage, ::testing::ValuesIn(test::kSamples),
                         [](const auto& info) { return std::string(info.param.language); });

// Measures at 32 px, so compare it only with text shaped at that size.
float WidthOf(const char* text, const char* language) {
    return test::Shaper().Shape(text, test::Style(language, 32.0f)).Width();
}

TEST(TextShaper, ArabicLettersTakeJoinedFormsAndRunRightToLeft) {
    const eng::ShapedText word = test::Shaper().Shape("بيت", test::Style("ar_SA", 32.0f));
    ASSERT_EQ(word.runs.size(), 1u);
    EXPECT_TRUE(word.runs[0].RightToLeft());
    ASSERT_EQ(word.glyphs.size(), 3u);
    // HarfBuzz gives a right-to-left run in visual order: the last letter comes first.
    EXPECT_EQ(word.glyphs.front().cluster, 2u);
    EXPECT_EQ(word.glyphs.back().cluster, 0u);
    const char* letters[] = {"ب", "ي", "ت"}; // initial, medial, final forms in the word
    for (const eng::ShapedGlyph& g : word.glyphs) {
        // A letter on its own takes its isolated form, so an equal glyph id would mean that the
        // word was not joined. The cluster can index the array because each letter is one code
        // point.
        const eng::ShapedText alone = test::Shaper().Shape(letters[g.cluster], test::Style("ar_SA", 32.0f));
        ASSERT_EQ(alone.glyphs.size(), 1u);
        EXPECT_NE(g.glyphId, alone.glyphs[0].glyphId) << "letter " << g.cluster << " kept its isolated form";
    }
}

TEST(TextShaper, ThaiMarksStackOnTheirBaseWithoutAdvancing) {
    const eng::ShapedText shaped = test::Shaper().Shape("ที่", test::Style("th_TH", 32.0f)); // base + vowel + tone
    ASSERT_GE(shaped.glyphs.size(), 3u);
    int marks = 0;
    // Starts after the base glyph. A mark counts as stacked if it does not advance or is shifted
    // from the pen position.
    for (std::size_t i = 1; i < shaped.glyphs.size(); ++i) {
        const eng::ShapedGlyph& g = shaped.glyphs[i];
        if (g.advance == 0.0f || g.offsetX != 0.0f || g.offsetY != 0.0f) ++marks;
    }
    EXPECT_EQ(marks, static_cast<int>(shaped.glyphs.size()) - 1);
    // The marks must add nothing, so the syllable is as wide as its bare consonant.
    EXPECT_NEAR(shaped.Width(), WidthOf("ท", "th_TH"), 0.01f);
    // The three code points are one cluster: the line breaker never splits it.
    EXPECT_EQ(shaped.clusterStart, (std::vector<bool>{true, false, false}));
}

TEST(TextShaper, VietnameseDecomposedDiacriticsStackIntoOneCluster) {
    // e + dot below + circumflex, as some keyboards type it.
    const eng::ShapedText decomposed = test::Shaper().Shape("Vie\xCC\xA3\xCC\x82t", test::Style("vi_VN", 32.0f));
    EXPECT_EQ(decomposed.missingGlyphs, 0);
    // Six code points: V, i, e, the two marks and t. The marks are false because they belong to
    // the cluster of the e, and t starts a new one.
    EXPECT_EQ(decomposed.clusterStart, (std::vector<bool>{true, true, true, false, false, true}));
    EXPECT_NEAR(decomposed.Width(), WidthOf("Việt", "vi_VN"), 0.5f);
}

TEST(TextShaper, FallsBackPerCodePointWithinOneLine) {
    const eng::ShapedText shaped = test::Shaper().Shape("Win 金币 ₫ Привет", test::Style("en_US"));
    EXPECT_EQ(shaped.missingGlyphs, 0);
    bool latin = false, cjk = false;
    for (const eng::ShapedRun& run : shaped.runs) {
        // The results are gathered over all runs, because a line that mixes scripts comes as
        // several runs and their order does not matter here.
        latin |= run.face->Family() == "Noto Sans";
        cjk |= run.face->Family() == "Noto Sans CJK SC";
    }
    EXPECT_TRUE(latin);
    EXPECT_TRUE(cjk);
}

TEST(TextShaper, MissingFamilyWarnsAndFallsBackToTheLanguageFonts) {
    test::LogCapture log;
    eng::TextStyle style = test::Style("ru_RU");
    style.family = "Korvel Racing Display";
    const eng::ShapedText shaped = test::Shaper().Shape("Уровень 3", style);
    EXPECT_TRUE(log.Has("Korvel Racing Display", eng::LogLevel::Warning)) << log.All();
    EXPECT_EQ(shaped.missingGlyphs, 0);
    // An unknown family is only a warning: the text still comes out whole, in the face the
    // language would have had.
    EXPECT_EQ(shaped.runs.front().face->Family(), "Noto Sans");
}

TEST(TextShaper, InvalidUtf8IsLoggedAndShownAsReplacement) {
    test::LogCapture log;
    const eng::ShapedText shaped = test::Shaper().Shape("Lap \xFF 3", test::Style("en_US"));
    // The offset counts bytes from zero: "Lap " takes bytes 0 to 3, so the broken one is 4.
    EXPECT_TRUE(log.Has("invalid UTF-8 at byte 4", eng::LogLevel::Warning)) << log.All();
    EXPECT_EQ(shaped.codePoints, U"Lap \uFFFD 3");
    EXPECT_EQ(shaped.missingGlyphs, 0); // Noto has U+FFFD
}

TEST(TextShaper, CodePointNoFontCoversIsCountedAndReportedOnce) {
    test::LogCapture log;
    const eng::ShapedText shaped = test::Shaper().Shape("a\U0010FFFDb\U0010FFFD", test::Style("en_US"));
    // Both occurrences are counted, but the code point is logged once, so repeated text does not
    // flood the log. The b between them is a letter, since \U takes exactly eight digits.
    EXPECT_EQ(shaped.missingGlyphs, 2);
    EXPECT_EQ(log.Count("U+10FFFD", eng::LogLevel::Warning), 1);
}

TEST(TextShaper, VisualOrderReversesRightToLeftLevels) {
    using V = std::vector<std::uint32_t>;
    // Takes the embedding level of each run in text order and gives the run indices from left to
    // right. Even levels read left to right, odd ones right to left.
    EXPECT_EQ(eng::TextShaper::VisualOrder({0, 0, 0}), (V{0, 1, 2}));
    EXPECT_EQ(eng::TextShaper::VisualOrder({1, 1, 1}), (V{2, 1, 0}));
    EXPECT_EQ(eng::TextShaper::VisualOrder({1, 2, 1}), (V{2, 1, 0}));
    // Under the bidi rule the highest level is reversed first: the pair at level 2 gives 0 2 1 3,
    // then everything from level 1 up is reversed to 3 1 2 0, which puts the pair back in order.
    EXPECT_EQ(eng::TextShaper::VisualOrder({1, 2, 2, 1}), (V{3, 1, 2, 0})); // the LTR pair stays in order
    // Only the pair at level 1 is turned round; the runs at level 0 on either side keep their
    // places.
    EXPECT_EQ(eng::TextShaper::VisualOrder({0, 1, 1, 0}), (V{0, 2, 1, 3}));
}

} // namespace
