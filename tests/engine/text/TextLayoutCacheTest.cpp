/*
 * Checks that the layout cache hands out one shared object per distinct key, tells keys apart by
 * the text and by each style field varied here, and drops the least recently used entry past its
 * capacity. Identity is tested by comparing pointers, so the tests hold on to the earlier layouts
 * while they ask for new ones.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/text/TextLayoutCache.h"

namespace {

TEST(TextLayoutCache, SameKeyReturnsTheSameLayoutObject) {
    eng::TextLayoutCache cache(test::Shaper());
    const eng::TextStyle style = test::Style("en_US");
    const auto first = cache.Get("Level 12", style);
    EXPECT_EQ(cache.Get("Level 12", style).get(), first.get());
    EXPECT_EQ(cache.Hits(), 1u);
    EXPECT_EQ(cache.Misses(), 1u);
}

TEST(TextLayoutCache, EveryPartOfTheKeyMatters) {
    eng::TextLayoutCache cache(test::Shaper());
    const eng::TextStyle base = test::Style("en_US");
    const auto original = cache.Get("Level 12", base);
    // Each copy differs from the base in exactly one field, so a field left out of the key shows
    // up as a hit.
    std::vector<eng::TextStyle> variants(7, base);
    variants[0].language = "ru_RU";
    variants[1].family = "Noto Serif";
    variants[2].pixelSize = 21.0f;
    variants[3].wrapWidth = 50.0f;
    variants[4].direction = eng::TextDirection::RightToLeft;
    variants[5].align = eng::TextAlign::Center;
    variants[6].lineSpacing = 2.0f;
    for (const eng::TextStyle& style : variants) EXPECT_NE(cache.Get("Level 12", style).get(), original.get());
    EXPECT_NE(cache.Get("Level 13", base).get(), original.get());
    EXPECT_EQ(cache.Hits(), 0u);
    // Text and language are length-prefixed: moving bytes between them is another key.
    eng::TextStyle shifted = base;
    shifted.language = "Xen_US";
    // Simply joined, both keys would read "Level 1Xen_US".
    EXPECT_NE(cache.Get("Level 1", shifted).get(), cache.Get("Level 1X", base).get());
}

TEST(TextLayoutCache, DropsTheLeastRecentlyUsedPastCapacity) {
    eng::TextLayoutCache cache(test::Shaper(), 2);
    const eng::TextStyle style = test::Style("en_US");
    const auto a = cache.Get("a", style);
    const auto b = cache.Get("b", style);
    cache.Get("a", style); // a is now the most recent
    cache.Get("c", style); // drops b
    EXPECT_EQ(cache.Size(), 2u);
    // Asked before b on purpose: a is older than c here, so bringing b back first would drop a.
    EXPECT_EQ(cache.Get("a", style).get(), a.get());
    // The old b is still held, so the rebuilt layout cannot land on its address and pass for the
    // same object.
    EXPECT_NE(cache.Get("b", style).get(), b.get());
    EXPECT_EQ(b->LineText(0), "b"); // a dropped layout stays valid for whoever holds it
}

} // namespace
