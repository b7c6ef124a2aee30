/*
 * Places shaped text on lines: Place breaks each paragraph, orders the crossing runs visually and
 * advances a pen over their glyphs. Alignment needs a second pass, because without wrapping the
 * box is the widest line, which is known only after all lines are built. Both factories end in
 * Place, which runs once on a fresh object and appends to its empty vectors; callers then get it
 * as const.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/FontFace.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

namespace eng {

std::shared_ptr<const TextLayout> TextLayout::Build(TextShaper& shaper, std::string_view text, const TextStyle& style) {
    return FromShaped(shaper.Shape(text, style), style);
}

std::shared_ptr<const TextLayout> TextLayout::FromShaped(ShapedText shaped, const TextStyle& style) {
    // The constructor is private, so make_shared cannot reach it and the object is created with
    // new.
    std::shared_ptr<TextLayout> layout(new TextLayout());
    layout->_shaped = std::move(shaped);
    layout->_style = style;
    layout->Place();
    return layout;
}

void TextLayout::Place() {
    const float size = _style.pixelSize;
    // One line height for the whole label, from every face it uses, so mixed scripts
    // do not make uneven lines.
    float ascender = 0.0f, descender = 0.0f, gap = 0.0f;
    for (const FontFace* face : _shaped.faces) {
        ascender = std::max(ascender, face->Ascender(size));
        descender = std::max(descender, face->Descender(size));
        gap = std::max(gap, face->LineGap(size));
    }
    // With no face at all the pixel size stands in as ascender, so lines still have a height when
    // lineSpacing is not zero.
    if (_shaped.faces.empty()) ascender = size;
    _ascender = ascender;
    _lineHeight = (ascender + descender + gap) * _style.lineSpacing;

    std::vector<TextLine> lines;
    for (const ShapedParagraph& paragraph : _shaped.paragraphs) {
        for (const LineBreaker::Line& broken : LineBreaker::Wrap(_shaped, paragraph, _style.wrapWidth)) {
            TextLine line;
            line.start = broken.start;
            line.end = broken.end;
            line.width = broken.width;
            line.rightToLeft = paragraph.rightToLeft;
            // The count of lines already placed gives the row. With ascender 18, descender 5, gap
            // 1 and spacing 1 the line height is 24, so the third baseline is at 2 * 24 + 18 = 66.
            line.baseline = static_cast<float>(lines.size()) * _lineHeight + ascender;
            line.glyphBegin = static_cast<std::uint32_t>(_glyphs.size());

            // The runs this line crosses, put in visual order by their levels.
            std::vector<std::uint32_t> runIds;
            std::vector<std::uint8_t> levels;
            for (std::uint32_t r = paragraph.runBegin; r < paragraph.runEnd; ++r) {
                const ShapedRun& run = _shaped.runs[r];
                // Ranges are half-open, so a run that ends exactly where the line starts is not on
                // it.
                if (run.end <= line.start || run.start >= line.end) continue;
                runIds.push_back(r);
                levels.push_back(run.level);
            }
            float pen = 0.0f;
            for (std::uint32_t k : TextShaper::VisualOrder(levels)) {
                const ShapedRun& run = _shaped.runs[runIds[k]];
                for (std::uint32_t g = run.glyphBegin; g < run.glyphEnd; ++g) {
                    const ShapedGlyph& glyph = _shaped.glyphs[g];
                    // A wrapped run appears on several lines; each takes only the glyphs whose
                    // cluster lies in its own range.
                    if (glyph.cluster < line.start || glyph.cluster >= line.end) continue;
                    // offsetY is subtracted because HarfBuzz measures up while the layout's y
                    // grows down. Offsets move only the drawn glyph; the pen moves by the advance
                    // alone.
                    _glyphs.push_back({glyph.glyphId, glyph.face, glyph.cluster, pen + glyph.offsetX,
                                       line.baseline - glyph.offsetY});
                    pen += glyph.advance;
                }
            }
            line.glyphEnd = static_cast<std::uint32_t>(_glyphs.size());
            _width = std::max(_width, line.width);
            lines.push_back(line);
        }
    }

    const float box = _style.wrapWidth > 0.0f ? _style.wrapWidth : _width;
    for (TextLine& line : lines) {
        TextAlign align = _style.align;
        if (line.rightToLeft && align != TextAlign::Center)
            align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
        const float slack = box - line.width;
        line.x = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? slack * 0.5f : slack;
        for (std::uint32_t g = line.glyphBegin; g < line.glyphEnd; ++g) _glyphs[g].x += line.x;
    }
    _lines = std::move(lines);
}

std::string TextLayout::LineText(std::size_t line) const {
    std::string out;
    if (line >= _lines.size()) return out;
    for (std::uint32_t i = _lines[line].start; i < _lines[line].end; ++i) Utf8::Append(out, _shaped.codePoints[i]);
    return out;
}

} // namespace eng
