/*
 * Measures the unwrapped width of a text: glyph advances are summed over each paragraph's runs and
 * the widest paragraph wins, 0 without any.
 */
#include "engine/text/ShapedText.h"

#include <algorithm>

namespace eng {

float ShapedText::Width() const {
    float widest = 0.0f;
    for (const ShapedParagraph& p : paragraphs) {
        float w = 0.0f;
        for (std::uint32_t r = p.runBegin; r < p.runEnd; ++r)
            for (std::uint32_t g = runs[r].glyphBegin; g < runs[r].glyphEnd; ++g) w += glyphs[g].advance;
        widest = std::max(widest, w);
    }
    return widest;
}

} // namespace eng
