#pragma once
// What a label asks of the text layer; part of the layout cache key.
#include <cstdint>
#include <string>

namespace eng {

enum class TextDirection : std::uint8_t { Auto, LeftToRight, RightToLeft };

// Left and Right swap on a right-to-left paragraph: they mean start and end of the line.
enum class TextAlign : std::uint8_t { Left, Center, Right };

struct TextStyle {
    std::string language = "en_US"; // picks fonts per script and HarfBuzz's language
    std::string family;              // empty: the language's own fonts
    float pixelSize = 24.0f;
    TextDirection direction = TextDirection::Auto;
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;        // multiplies the fonts' natural line height
    float wrapWidth = 0.0f;          // 0: no wrapping, only explicit line breaks
};

} // namespace eng
