#pragma once
// Shaped text broken into lines and placed: glyph pen positions in pixels, y down from
// the top of the layout, on each line's baseline. Built once; read every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

namespace eng {

class FontFace;
class TextShaper;

struct LaidOutGlyph {
    std::uint32_t glyphId = 0;
    const FontFace* face = nullptr;
    std::uint32_t cluster = 0; // code point index into CodePoints()
    float x = 0.0f;            // glyph origin (pen position plus the shaper's offset)
    float y = 0.0f;
};

struct TextLine {
    std::uint32_t start = 0, end = 0;           // code points, logical order
    std::uint32_t glyphBegin = 0, glyphEnd = 0; // into Glyphs(), visual order
    float x = 0.0f;                             // left edge after alignment
    float width = 0.0f;
    float baseline = 0.0f;
    bool rightToLeft = false;                   // direction of its paragraph
};

class TextLayout {
public:
    static std::shared_ptr<const TextLayout> Build(TextShaper& shaper, std::string_view text, const TextStyle& style);
    static std::shared_ptr<const TextLayout> FromShaped(ShapedText shaped, const TextStyle& style);

    const std::vector<LaidOutGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<TextLine>& Lines() const { return _lines; }
    const std::u32string& CodePoints() const { return _shaped.codePoints; }
    const ShapedText& Shaped() const { return _shaped; }
    const TextStyle& Style() const { return _style; }

    // Measurement: the widest line and all lines' height.
    float Width() const { return _width; }
    float Height() const { return _lineHeight * static_cast<float>(_lines.size()); }
    float LineHeight() const { return _lineHeight; }
    float Ascender() const { return _ascender; }
    int MissingGlyphs() const { return _shaped.missingGlyphs; }
    // The code points of one line as UTF-8 (logical order), for tools and tests.
    std::string LineText(std::size_t line) const;

private:
    TextLayout() = default;
    void Place();

    ShapedText _shaped;
    TextStyle _style;
    std::vector<LaidOutGlyph> _glyphs;
    std::vector<TextLine> _lines;
    float _width = 0.0f;
    float _lineHeight = 0.0f;
    float _ascender = 0.0f;
};

} // namespace eng
