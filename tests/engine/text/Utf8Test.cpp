/*
 * Checks that UTF-8 decodes to code points with the byte offset of each, that a broken sequence
 * becomes one U+FFFD and is counted, and that encoding and decoding again gives the same text.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
    // Counts sequences, not bytes: the cut-off pair E4 B8 is one, and so are the four bytes of the
    // value beyond U+10FFFF.
    int invalid;
};

TEST(Utf8, DecodesValidTextAndReplacesEachBrokenSequenceOnce) {
    const Utf8Case cases[] = {
        {"ascii", "Go!", U"Go!", 0},
        {"two to four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8F\x81", U"\u00E9\u4E2D\U0001F3C1", 0},
        {"stray lead byte", "a\xFF" "b", U"a\uFFFDb", 1},
        {"truncated sequence", "a\xE4\xB8", U"a\uFFFD", 1},
        {"overlong slash", "\xC0\xAF", U"\uFFFD", 1},
        {"surrogate", "\xED\xA0\x80z", U"\uFFFDz", 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD", 1},
    };
    for (const Utf8Case& c : cases) {
        const eng::Utf8::Decoded d = eng::Utf8::Decode(c.bytes);
        EXPECT_EQ(d.codePoints, c.expected) << c.name;
        EXPECT_EQ(d.invalidSequences, c.invalid) << c.name;
        // Replacements get an offset too, so the two arrays can be indexed together.
        EXPECT_EQ(d.byteOffsets.size(), d.codePoints.size()) << c.name;
    }
}

TEST(Utf8, AppendRoundTripsEveryLength) {
    const std::u32string text = U"a\u00E9\u4E2D\U0001F3C1";
    std::string bytes;
    for (char32_t cp : text) eng::Utf8::Append(bytes, cp);
    const eng::Utf8::Decoded d = eng::Utf8::Decode(bytes);
    EXPECT_EQ(d.codePoints, text);
    // The characters take 1, 2, 3 and 4 bytes, so they start at 0, 1, 1 + 2 = 3 and 3 + 3 = 6.
    EXPECT_EQ(d.byteOffsets, (std::vector<std::size_t>{0, 1, 3, 6}));
}

} // namespace
