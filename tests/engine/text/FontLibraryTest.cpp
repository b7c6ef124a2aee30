/*
 * Checks which font face the shared test library picks for a language, a script, a family name or
 * a single code point. Faces are handed out as pointers, and the same face must come back as the
 * same pointer however it is asked for. Expected families are compared by name, so those fonts
 * must be available where the tests run.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "support/LogCapture.h"

namespace {

using eng::FontScript;

TEST(FontLibrary, PicksTheNotoFamilyOfEachLanguage) {
    // Besides the usual form the cases cover a bare language, a lower-case tag with a hyphen, and
    // an unknown language, which gets the plain Noto Sans.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "Noto Sans"},         {"ru_RU", "Noto Sans"},         {"vi_VN", "Noto Sans"},
        {"zh_CN", "Noto Sans CJK SC"},  {"zh_TW", "Noto Sans CJK TC"},  {"ja_JP", "Noto Sans CJK JP"},
        {"ja", "Noto Sans CJK JP"},     {"ko_KR", "Noto Sans CJK KR"},  {"th_TH", "Noto Sans Thai"},
        {"ar_SA", "Noto Sans Arabic"},  {"zh-tw", "Noto Sans CJK TC"},  {"xx_YY", "Noto Sans"},
    };
    for (const auto& [language, family] : cases) {
        const eng::FontFace* face = test::Fonts().FontForLanguage(language);
        ASSERT_NE(face, nullptr) << language;
        EXPECT_EQ(face->Family(), family) << language;
    }
}

TEST(FontLibrary, HanChainFollowsTheLanguageAndOtherScriptsHaveTheirOwnFaces) {
    // Takes the preferred face of a chain; front() requires the chain to hold at least one.
    auto first = [](FontScript s, const char* lang) { return test::Fonts().FallbackChain(s, lang).front()->Family(); };
    EXPECT_EQ(first(FontScript::Han, "zh_CN"), "Noto Sans CJK SC");
    EXPECT_EQ(first(FontScript::Han, "zh_TW"), "Noto Sans CJK TC");
    EXPECT_EQ(first(FontScript::Han, "ja_JP"), "Noto Sans CJK JP");
    // A language with no Han preference of its own gets the simplified Chinese face.
    EXPECT_EQ(first(FontScript::Han, "en_US"), "Noto Sans CJK SC");
    // Kana ignores the language: even under zh_CN it takes the Japanese face.
    EXPECT_EQ(first(FontScript::Kana, "zh_CN"), "Noto Sans CJK JP");
    EXPECT_EQ(first(FontScript::Hangul, "en_US"), "Noto Sans CJK KR");
    EXPECT_EQ(first(FontScript::Thai, "en_US"), "Noto Sans Thai");
    EXPECT_EQ(first(FontScript::Arabic, "en_US"), "Noto Sans Arabic");
    EXPECT_EQ(first(FontScript::Cyrillic, "ru_RU"), "Noto Sans");
    // Arabic has a second face to fall back on.
    EXPECT_GE(test::Fonts().FallbackChain(FontScript::Arabic, "ar_SA").size(), 2u);
}

TEST(FontLibrary, OpensEachFaceOnceAndKeepsCollectionIndices) {
    const eng::FontFace* sc = test::Fonts().FindFamily("Noto Sans CJK SC");
    const eng::FontFace* tc = test::Fonts().FindFamily("Noto Sans CJK TC");
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(tc, nullptr);
    // Family names match without regard to case.
    EXPECT_EQ(test::Fonts().FindFamily("noto sans cjk sc"), sc);
    EXPECT_EQ(test::Fonts().FontForLanguage("zh_CN"), sc);
    EXPECT_EQ(sc->Path(), tc->Path()); // one .ttc, two faces
    EXPECT_NE(sc->Index(), tc->Index());
}

TEST(FontLibrary, MissingFamilyWarnsOnceAndReturnsNull) {
    test::LogCapture log;
    EXPECT_EQ(test::Fonts().FindFamily("Korvel Nonexistent Grotesk"), nullptr);
    EXPECT_EQ(test::Fonts().FindFamily("Korvel Nonexistent Grotesk"), nullptr);
    // Two failed lookups leave one warning, so text that keeps asking for a missing font does not
    // flood the log.
    EXPECT_EQ(log.Count("Korvel Nonexistent Grotesk", eng::LogLevel::Warning), 1);
}

TEST(FontLibrary, FindsAFaceForACodePointOutsideEveryChain) {
    const eng::FontFace* face = test::Fonts().FindForCodePoint(U'\u0915', "en_US"); // Devanagari KA
    ASSERT_NE(face, nullptr);
    // Asks for the glyph and not for a family name, as any font that covers the character will do.
    EXPECT_TRUE(face->HasGlyph(U'\u0915'));
    EXPECT_EQ(test::Fonts().FindForCodePoint(U'\U0010FFFD', "en_US"), nullptr); // private use, no font
}

} // namespace
