#pragma once
// Text metrics for layout. The shaper (FreeType/HarfBuzz) implements this; until then the
// fallback gives every character a fixed share of the font size, enough for headless runs.
#include <string>
#include <string_view>
#include <vector>

#include "uikit/Geometry.h"

namespace uikit {

struct TextStyleKey {
    std::string_view font;
    float size = 0;
    bool bold = false;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of one line.
    virtual Vec2 Measure(std::string_view text, const TextStyleKey& style) const = 0;
    virtual float LineHeight(const TextStyleKey& style) const = 0;
    // Lines of `text` that fit `maxWidth` (0: no wrapping), breaking at spaces where it can,
    // inside a word where it must, and always at '\n'.
    virtual std::vector<std::string> BreakLines(std::string_view text, const TextStyleKey& style, float maxWidth) const;
};

class FallbackTextMeasurer : public TextMeasurer {
public:
    static constexpr float kAdvance = 0.5f;    // of the size, per narrow character
    static constexpr float kWideAdvance = 1.0f; // CJK and other wide characters
    static constexpr float kLineHeight = 1.25f;

    Vec2 Measure(std::string_view text, const TextStyleKey& style) const override;
    float LineHeight(const TextStyleKey& style) const override { return style.size * kLineHeight; }
};

// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t Utf8Length(unsigned char lead);

} // namespace uikit
