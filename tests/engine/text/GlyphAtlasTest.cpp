/*
 * Checks that glyphs drawn into square atlas pages are rasterised once, reported as dirty, kept
 * apart and refused past the page limit, and that ShelfPacker alone keeps plain rectangles apart
 * in the same way. Text is shaped first to get glyph ids, because the atlas is asked by face,
 * glyph id, pixel size and an optional effect. Each test builds its own atlas or packer, while the
 * fonts and the shaper are shared.
 */
#include <gtest/gtest.h>

#include <random>

#include "TextTestSupport.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/ShelfPacker.h"
#include "support/LogCapture.h"

namespace {

using eng::AtlasGlyph;
using eng::AtlasRect;
using eng::GlyphAtlas;

// Returns the id of the first shaped glyph; at() throws if the text shapes to none. An id means
// something only in the face it was shaped with, so callers must pass the atlas that same face.
std::uint32_t GlyphFor(const char* text, const char* language = "en_US") {
    const eng::ShapedText shaped = test::Shaper().Shape(text, test::Style(language));
    return shaped.glyphs.at(0).glyphId;
}

const eng::FontFace& Latin() { return *test::Fonts().FindFamily("Noto Sans"); }

// The comparisons are strict, so touching edges are no overlap: a box at x 0 of width 10 and one
// at x 10 give 10 < 10, which is false.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const AtlasRect& outer, const AtlasRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Sums the coverage bytes inside the glyph's rectangle. A page is stored row by row, so the stride
// is the page size, not the glyph's width.
int Coverage(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    int sum = 0;
    for (int y = g.rect.y; y < g.rect.y + g.rect.height; ++y)
        for (int x = g.rect.x; x < g.rect.x + g.rect.width; ++x) sum += atlas.Pixels(g.page)[y * atlas.PageSize() + x];
    return sum;
}

TEST(GlyphAtlas, RasterisesOnceAndReportsTheDirtyArea) {
    GlyphAtlas atlas({256, 1, 4});
    // This reference is read again after B is added, so the test also needs entries to stay where
    // they are as the atlas grows.
    const AtlasGlyph& a = atlas.Get(Latin(), GlyphFor("A"), 32.0f);
    ASSERT_TRUE(a.ok);
    EXPECT_GT(a.rect.width, 10);
    EXPECT_GT(a.rect.height, 15);
    EXPECT_NEAR(a.bearingY, a.rect.height, 2.0f); // "A" sits on the baseline
    // At least the ink of twenty fully covered pixels, so an empty or almost empty bitmap fails.
    EXPECT_GT(Coverage(atlas, a), 255 * 20);
    EXPECT_TRUE(Contains(atlas.DirtyRect(0), a.rect));
    EXPECT_FLOAT_EQ(a.u0, a.rect.x / 256.0f);
    EXPECT_FLOAT_EQ(a.v1, (a.rect.y + a.rect.height) / 256.0f);

    // With the dirty area emptied, a repeated request for A must leave it empty, and B must then
    // mark its own rectangle without taking in A's.
    atlas.ClearDirty(0);
    EXPECT_EQ(&atlas.Get(Latin(), GlyphFor("A"), 32.0f), &a);
    EXPECT_TRUE(atlas.DirtyRect(0).Empty());
    const AtlasGlyph& b = atlas.Get(Latin(), GlyphFor("B"), 32.0f);
    EXPECT_TRUE(Contains(atlas.DirtyRect(0), b.rect));
    EXPECT_FALSE(Contains(atlas.DirtyRect(0), a.rect));
    EXPECT_EQ(atlas.GlyphCount(), 2u);
}

TEST(GlyphAtlas, OutlineAndShadowAreSeparateVariants) {
    GlyphAtlas atlas({256, 1, 4});
    const std::uint32_t id = GlyphFor("O");
    const AtlasGlyph fill = atlas.Get(Latin(), id, 32.0f);
    // The effect is a stroke width, then a shadow offset to the right and down. It is part of the
    // glyph's identity, so one id ends up as three entries.
    const AtlasGlyph outline = atlas.Get(Latin(), id, 32.0f, {2.0f, 0, 0});
    const AtlasGlyph shadow = atlas.Get(Latin(), id, 32.0f, {0.0f, 3, 2});
    ASSERT_TRUE(fill.ok && outline.ok && shadow.ok);
    // The stroke grows the glyph by its width on every side.
    EXPECT_NEAR(outline.rect.width - fill.rect.width, 4, 1);
    EXPECT_NEAR(outline.rect.height - fill.rect.height, 4, 1);
    // The stroked bitmap starts 2 px further left, so its left bearing is smaller by the stroke
    // width.
    EXPECT_NEAR(fill.bearingX - outline.bearingX, 2.0f, 1.0f);
    EXPECT_GT(Coverage(atlas, outline), Coverage(atlas, fill));
    // The shadow is the same coverage, displaced (y down).
    EXPECT_EQ(shadow.rect.width, fill.rect.width);
    EXPECT_EQ(shadow.rect.height, fill.rect.height);
    EXPECT_FLOAT_EQ(shadow.bearingX, fill.bearingX + 3.0f);
    // The bearing is measured upwards from the baseline, so a shadow 2 px lower has a bearing 2
    // smaller.
    EXPECT_FLOAT_EQ(shadow.bearingY, fill.bearingY - 2.0f);
    EXPECT_FALSE(Overlap(fill.rect, outline.rect));
    EXPECT_FALSE(Overlap(fill.rect, shadow.rect));
    EXPECT_EQ(atlas.GlyphCount(), 3u);
}

TEST(GlyphAtlas, BlankGlyphsTakeNoSpace) {
    GlyphAtlas atlas;
    const AtlasGlyph& space = atlas.Get(Latin(), GlyphFor(" "), 24.0f);
    EXPECT_FALSE(space.ok);
    // Pages are opened on demand, and a glyph with no ink does not open even the first one.
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST(GlyphAtlas, OpensPagesWhenFullWithoutOverlapsThenStopsAtTheLimit) {
    GlyphAtlas atlas({128, 1, 3});
    const eng::ShapedText shaped =
        test::Shaper().Shape("欢迎来到赛车比准备好了吗第一名将获得金币奖励", test::Style("zh_CN", 40.0f));
    std::vector<AtlasGlyph> placed;
    for (const eng::ShapedGlyph& g : shaped.glyphs) {
        const AtlasGlyph& a = atlas.Get(*g.face, g.glyphId, 40.0f);
        // A glyph that was refused holds no place on a page and must stay out of the overlap
        // check.
        if (a.ok) placed.push_back(a);
    }
    EXPECT_EQ(atlas.PageCount(), 3);
    EXPECT_GT(placed.size(), 9u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(Contains({0, 0, 128, 128}, placed[i].rect));
        // Each pair is compared once, and only within a page: equal coordinates on two pages do
        // not collide.
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i].page == placed[j].page) {
                EXPECT_FALSE(Overlap(placed[i].rect, placed[j].rect));
            }
    }

    test::LogCapture log;
    for (const char* more : {"大", "小", "多", "少", "上", "下", "左", "右"})
        atlas.Get(*test::Fonts().FontForLanguage("zh_CN"), GlyphFor(more, "zh_CN"), 40.0f);
    // One warning is expected for all eight requests together, however many of them are refused.
    EXPECT_EQ(log.Count("atlas is full", eng::LogLevel::Warning), 1);
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0);
    // Clearing gives the pages back, so an atlas that was full takes glyphs again.
    EXPECT_TRUE(atlas.Get(Latin(), GlyphFor("A"), 32.0f).ok);
}

TEST(ShelfPacker, PlacesEverythingInsideWithoutOverlapUntilFull) {
    eng::ShelfPacker packer(200, 200, 1);
    // A fixed seed, so that a failure can be repeated with the same sizes.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(3, 30);
    std::vector<AtlasRect> rects;
    for (int i = 0; i < 1000; ++i) {
        const int w = side(random), h = side(random);
        // A rectangle that does not fit is skipped and the loop goes on, since a smaller one may
        // still find room. The sides average 16.5, so 1000 rectangles ask for about 270,000 square
        // pixels of the 40,000 there are, and the packer must run full.
        if (auto at = packer.Insert(w, h)) rects.push_back({at->x, at->y, w, h});
    }
    ASSERT_GT(rects.size(), 40u);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(Contains({0, 0, 200, 200}, rects[i]));
        for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j]));
    }
    // Wider than the whole area, so it could not fit even in an empty packer.
    EXPECT_FALSE(packer.Insert(201, 5).has_value());
}

} // namespace
