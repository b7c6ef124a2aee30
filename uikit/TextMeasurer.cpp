/*
 * Supplies text metrics without a font, by counting characters, and a greedy line breaker that
 * works with any measurer. BreakLines calls the virtual Measure for each width, so its breaks
 * follow whichever subclass it runs on.
 */
#include "uikit/TextMeasurer.h"

namespace uikit {

// Gets the length of a UTF-8 sequence from its first byte: 0xE4 gives 3. A stray continuation byte
// (0x80 to 0xBF) counts as 1, so callers stepping by the result move on even in malformed text.
size_t Utf8Length(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

Vec2 FallbackTextMeasurer::Measure(std::string_view text, const TextStyleKey& style) const {
    float width = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8Length(static_cast<unsigned char>(text[i]));
        // Three- and four-byte sequences are mostly CJK, kana, hangul and emoji: wide.
        width += style.size * (n >= 3 ? kWideAdvance : kAdvance) * (style.bold ? 1.1f : 1.0f);
        i += n;
    }
    return {width, LineHeight(style)};
}

std::vector<std::string> TextMeasurer::BreakLines(std::string_view text, const TextStyleKey& style,
                                                  float maxWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each newline ends a paragraph. Empty text gives one empty line, and "a\n" gives "a" and an
    // empty line.
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // A width of zero or less means no wrapping; only newlines split.
        if (maxWidth <= 0 || Measure(para, style).x <= maxWidth) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                // Next word with the spaces before it.
                size_t j = i;
                while (j < para.size() && para[j] == ' ') ++j;
                while (j < para.size() && para[j] != ' ') ++j;
                std::string_view word = para.substr(i, j - i);
                std::string candidate = line + std::string(word);
                // With room for five equal characters, "aa bb cc" grows to "aa bb"; adding " cc"
                // would make eight, so "cc" starts the next line.
                if (Measure(candidate, style).x <= maxWidth) {
                    line = std::move(candidate);
                    i = j;
                    continue;
                }
                // The word is not consumed here: it is tried again on an empty line, without the
                // spaces before it.
                if (!line.empty()) {
                    lines.push_back(std::move(line));
                    line.clear();
                    while (i < para.size() && para[i] == ' ') ++i;
                    continue;
                }
                // A word wider than the line: break it between characters.
                size_t k = i;
                std::string part;
                while (k < j) {
                    size_t n = Utf8Length(static_cast<unsigned char>(para[k]));
                    std::string next = part + std::string(para.substr(k, n));
                    // The first character is taken even if it is too wide, otherwise `i` would
                    // never advance and the loop would not end.
                    if (!part.empty() && Measure(next, style).x > maxWidth) break;
                    part = std::move(next);
                    k += n;
                }
                lines.push_back(std::move(part));
                // The rest of a split word goes back through the loop as a new word, so it can
                // share its line with the words after it.
                i = k;
            }
            if (!line.empty()) lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace uikit
