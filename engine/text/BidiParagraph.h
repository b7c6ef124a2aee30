#pragma once
// FriBidi's embedding levels of one paragraph, shared by the shaper (one run of text) and
// the rich text's ordering of its styled pieces, so both read a paragraph the same way.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/text/TextStyle.h"

namespace eng {

class BidiParagraph {
public:
    struct Levels {
        std::vector<std::uint8_t> levels; // one per code point; all 0 when not analysed
        bool rightToLeft = false;         // the direction the levels were resolved in
        bool analysed = true;             // false: FriBidi failed, laid out left to right
    };

    // A paragraph with no right-to-left letter ("+42", "x5", "50%") resolves left to right in
    // a right-to-left layout too, or its sign would land after the number; the caller still
    // aligns it as the layout's other text.
    static Levels Analyse(const char32_t* codePoints, std::size_t count, TextDirection direction);
};

} // namespace eng
