#pragma once
// Where a paragraph may wrap, and the greedy wrap itself. A simple rule, not UAX #14:
//  - after spaces (and after a hyphen inside a word);
//  - between CJK ideographs and kana, except before closing or after opening punctuation;
//  - anywhere between clusters, but only when a line has no other opportunity left: this
//    is how Thai (no spaces between words) and over-long words wrap.
#include <cstdint>
#include <vector>

#include "engine/text/ShapedText.h"

namespace eng {

class LineBreaker {
public:
    enum class Break : std::uint8_t { None, Cluster, Word };

    struct Line {
        std::uint32_t start = 0, end = 0; // code points; trailing spaces are not in the line
        float width = 0.0f;
    };

    // Opportunity before each code point of [start, end).
    static std::vector<Break> Opportunities(const ShapedText& text, std::uint32_t start, std::uint32_t end);
    // maxWidth <= 0 gives one line.
    static std::vector<Line> Wrap(const ShapedText& text, const ShapedParagraph& paragraph, float maxWidth);

    static bool IsSpace(char32_t cp);
    static bool IsIdeographic(char32_t cp);
};

} // namespace eng
