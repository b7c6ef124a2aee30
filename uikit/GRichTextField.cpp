/*
 * Lays out marked-up text as lines of styled segments and emits one draw item for each segment.
 * The parser turns the text into runs; BuildLines cuts these into words, wraps them and joins
 * neighbours of equal style, then gives the segments their on-screen order. Draw only reads the
 * finished lines, so a change that affects layout has to go through Relayout first.
 */
#include "uikit/GRichTextField.h"

#include "engine/text/BidiOrder.h"
#include "uikit/DrawList.h"
#include "uikit/MarkupParser.h"
#include "uikit/UIConfig.h"

namespace uikit {

void GRichTextField::SetParser(const MarkupParser* parser) {
    // Kept as a bare pointer and read at each layout, so the parser must outlive its use here.
    _parser = parser;
    Relayout();
}

void GRichTextField::BuildLines(float maxWidth) {
    const MarkupParser& parser = _parser ? *_parser : UIConfig::Markup();
    const TextMeasurer& m = UIConfig::Measurer();
    TextStyleKey base = StyleKey();
    // One line exists from the start, so place can use back() and an empty text still has one
    // line's height.
    _lines.push_back({});
    auto newLine = [&] { _lines.push_back({}); };
    auto place = [&](const TextRun& run, std::string_view piece) {
        TextStyleKey key = base;
        if (run.style.size > 0) key.size = run.style.size;
        key.bold = key.bold || run.style.bold;
        Line& line = _lines.back();
        float w = m.Measure(piece, key).x;
        // Without the width > 0 test, a word wider than the limit would leave an empty line above
        // it. With a limit of 100, a line at 80 and a word of 30 make 110, so the word wraps.
        if (maxWidth > 0 && line.width > 0 && line.width + w > maxWidth) {
            newLine();
            while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
            w = m.Measure(piece, key).x;
        }
        // Fetched anew: newLine may have moved the vector's storage and left the earlier reference
        // dangling.
        Line& target = _lines.back();
        target.height = std::max(target.height, m.LineHeight(key));
        auto& segs = target.segments;
        const auto& s = run.style;
        if (!segs.empty() && segs.back().bold == s.bold && segs.back().italic == s.italic &&
            segs.back().underline == s.underline && segs.back().hasColor == s.hasColor &&
            (!s.hasColor || segs.back().color == s.color) && segs.back().size == s.size) {
            segs.back().text += piece;
            segs.back().width += w;
        } else {
            segs.push_back({std::string(piece), target.width, w, s.hasColor, s.color, s.bold, s.italic, s.underline,
                            s.size});
        }
        target.width += w;
    };
    for (const TextRun& run : parser.Parse(_text)) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                newLine();
                rest.remove_prefix(1);
                continue;
            }
            // A word with its leading spaces, so wrapping happens between words.
            size_t j = 0;
            while (j < rest.size() && rest[j] == ' ') ++j;
            while (j < rest.size() && rest[j] != ' ' && rest[j] != '\n') ++j;
            place(run, rest.substr(0, j));
            rest.remove_prefix(j);
        }
    }
    float lh = m.LineHeight(base);
    const auto direction = UIConfig::GetTextDirection() == TextDirection::RightToLeft ? eng::TextDirection::RightToLeft
                                                                                      : eng::TextDirection::Auto;
    for (auto& line : _lines) {
        if (line.height <= 0) line.height = lh;
        for (auto& s : line.segments) line.text += s.text;
        // The pieces were placed in reading order; on screen they go in the paragraph's direction.
        if (line.segments.size() < 2) continue;
        std::vector<std::string> pieces;
        for (auto& s : line.segments) pieces.push_back(s.text);
        float x = 0;
        // Only x changes; the segments keep reading order. Widths 30 and 20 shown in the order 1,
        // 0 put segment 1 at 0 and segment 0 at 20.
        for (std::size_t i : eng::BidiOrder::Visual(pieces, direction)) {
            line.segments[i].x = x;
            x += line.segments[i].width;
        }
    }
}

void GRichTextField::Draw(DrawContext& context) const {
    for (auto& line : _lines) {
        float ox = AlignOffset(line.width);
        for (auto& seg : line.segments) {
            DrawContext sc = context;
            sc.world = context.world * Affine{1, 0, 0, 1, ox + seg.x, line.y};
            DrawItem& item = sc.Add(DrawKind::Text, _material, {seg.width, line.height},
                                    ContrastColor(seg.hasColor ? seg.color : GetColor()));
            FillTextItem(item);
            // The field's style goes in first; a run can replace the size but only add bold,
            // italic or underline.
            if (seg.size > 0) item.fontSize = seg.size;
            item.bold = item.bold || seg.bold;
            item.italic = item.italic || seg.italic;
            item.underline = item.underline || seg.underline;
            item.text = seg.text;
        }
    }
}

} // namespace uikit
