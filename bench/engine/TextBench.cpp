/*
 * Measures text layout and glyph rasterising separately. The layout cases share one font library
 * and one shaper, built on first use and kept for the process, so opening fonts is not part of the
 * result. One case lays a label out anew every iteration, another asks a cache that already holds
 * it. The atlas cases start from an empty atlas each time, with and without an outline.
 */
#include <benchmark/benchmark.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextShaper.h"

namespace {

eng::FontLibrary& Fonts() {
    static eng::FontLibrary fonts;
    return fonts;
}

// The shaper is built from the library, and calling Fonts() in its initialiser makes the library
// finish construction first and be destroyed last.
eng::TextShaper& Shaper() {
    static eng::TextShaper shaper(Fonts());
    return shaper;
}

// 40-character labels (code points), wrapped at a button's width.
struct Label {
    const char* language;
    const char* text;
};
const Label kLabels[] = {
    {"en_US", "Collect 40 coins to unlock the red car!!"},
    {"ar_SA", "اجمع 40 قطعة نقدية لفتح السيارة الحمراء!"},
    {"th_TH", "เก็บเหรียญสี่สิบเหรียญเพื่อปลดล็อกรถสีแดง"},
    {"zh_CN", "收集四十枚金币即可解锁红色赛车，快来挑战吧！收集四十枚金币即可解锁红色赛车"},
};

eng::TextStyle StyleFor(const Label& label) {
    eng::TextStyle style;
    style.language = label.language;
    style.pixelSize = 24.0f;
    style.wrapWidth = 240.0f;
    style.align = eng::TextAlign::Center;
    return style;
}

void BM_TextLayoutCold(benchmark::State& state) {
    const Label& label = kLabels[state.range(0)];
    const eng::TextStyle style = StyleFor(label);
    benchmark::DoNotOptimize(eng::TextLayout::Build(Shaper(), label.text, style)); // fonts opened outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(eng::TextLayout::Build(Shaper(), label.text, style));
    state.SetLabel(label.language);
}
// The range is the index into kLabels, so its upper bound has to follow the table's length.
BENCHMARK(BM_TextLayoutCold)->DenseRange(0, 3);

void BM_TextLayoutCached(benchmark::State& state) {
    eng::TextLayoutCache cache(Shaper());
    const eng::TextStyle style = StyleFor(kLabels[0]);
    // This first request fills the entry, so the timed requests repeat the same text and style.
    cache.Get(kLabels[0].text, style);
    for (auto _ : state) benchmark::DoNotOptimize(cache.Get(kLabels[0].text, style));
}
BENCHMARK(BM_TextLayoutCached);

void BM_AtlasRasterise200Glyphs(benchmark::State& state) {
    const eng::FontFace& face = *Fonts().FontForLanguage("zh_CN");
    for (auto _ : state) {
        // A new atlas per iteration makes all 200 glyphs miss; its construction and destruction
        // are inside the timing.
        eng::GlyphAtlas atlas;
        for (std::uint32_t id = 1000; id < 1200; ++id) benchmark::DoNotOptimize(atlas.Get(face, id, 24.0f).ok);
    }
    // 200 is the length of the id range, 1000 to 1199, and must change with it.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_AtlasRasterise200Glyphs)->Unit(benchmark::kMicrosecond);

void BM_AtlasRasterise200OutlinedGlyphs(benchmark::State& state) {
    const eng::FontFace& face = *Fonts().FontForLanguage("zh_CN");
    for (auto _ : state) {
        eng::GlyphAtlas atlas;
        for (std::uint32_t id = 1000; id < 1200; ++id)
            benchmark::DoNotOptimize(atlas.Get(face, id, 24.0f, {2.0f, 0, 0}).ok);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_AtlasRasterise200OutlinedGlyphs)->Unit(benchmark::kMicrosecond);

} // namespace
