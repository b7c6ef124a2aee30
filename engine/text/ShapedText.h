#pragma once
// The shaper's output: code points, runs in logical order and their glyphs (a run's
// glyphs are in visual order, as HarfBuzz gives them). Positions are in pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FontFace;

struct ShapedGlyph {
    std::uint32_t glyphId = 0;
    const FontFace* face = nullptr;
    std::uint32_t cluster = 0; // index of the first code point it belongs to
    float advance = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f; // positive up, as HarfBuzz and FreeType have it
};

struct ShapedRun {
    std::uint32_t start = 0, end = 0;            // code point range
    std::uint32_t glyphBegin = 0, glyphEnd = 0;  // into ShapedText::glyphs
    std::uint8_t level = 0;                      // bidi embedding level; odd is right to left
    std::uint32_t script = 0;                    // hb_script_t
    const FontFace* face = nullptr;
    bool RightToLeft() const { return (level & 1) != 0; }
};

struct ShapedParagraph {
    std::uint32_t start = 0, end = 0; // code points, without the break that ends it
    std::uint32_t runBegin = 0, runEnd = 0;
    bool rightToLeft = false;
};

struct ShapedText {
    std::u32string codePoints;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedRun> runs;
    std::vector<ShapedParagraph> paragraphs;
    // Per code point: pixels its cluster advances (on the cluster's first code point, 0
    // on the others) and whether a cluster starts there; the line breaker works on these.
    std::vector<float> clusterAdvance;
    std::vector<bool> clusterStart;
    std::vector<const FontFace*> faces; // every face used, for line metrics
    float pixelSize = 0.0f;
    int missingGlyphs = 0;

    float Width() const;
};

} // namespace eng
