#pragma once
// UTF-8 text to shaped glyphs: paragraphs split at explicit breaks, FriBidi levels,
// runs by bidi level, script and font (a font per code point from the fallback chain),
// then HarfBuzz per run with the whole paragraph as context (Arabic joins across runs).
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

struct hb_buffer_t;

namespace eng {

class FontLibrary;

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Invalid UTF-8 is replaced by U+FFFD and logged; a code point no font covers shapes
    // to glyph 0 (the font's box) and is logged once.
    ShapedText Shape(std::string_view text, const TextStyle& style);

    // Visual order of the runs of one line from their embedding levels (bidi rule L2).
    static std::vector<std::uint32_t> VisualOrder(const std::vector<std::uint8_t>& levels);
    static bool IsParagraphBreak(char32_t cp);

    FontLibrary& Fonts() { return _fonts; }

private:
    void ShapeParagraph(ShapedText& out, std::uint32_t start, std::uint32_t end, const TextStyle& style);
    const FontFace* FaceFor(char32_t cp, std::uint32_t script, const FontFace* previous, const TextStyle& style);

    FontLibrary& _fonts;
    hb_buffer_t* _buffer = nullptr;
    std::unordered_set<char32_t> _reportedMissing;
};

} // namespace eng
