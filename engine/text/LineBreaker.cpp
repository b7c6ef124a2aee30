/*
 * Splits a shaped paragraph into lines no wider than a limit where possible. Opportunities grades
 * the gap before each code point as Word, Cluster or None, and Wrap walks the cluster advances,
 * cutting at the last Word gap that fits and otherwise at a cluster edge. Both work on code point
 * indices in logical order.
 */
#include "engine/text/LineBreaker.h"

namespace eng {

namespace {

bool NoBreakBefore(char32_t cp) {
    switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3009: case 0x300B: case 0x30FC:
    case 0x2026: case '!': case '?': case ',': case '.': case ':': case ';': case ')': case ']': case '}':
        return true;
    default:
        return false;
    }
}

// Opening brackets and quotes, which must stay with the text that follows them.
bool NoBreakAfter(char32_t cp) {
    switch (cp) {
    case 0xFF08: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3008: case 0x300A: case '(': case '[':
    case '{':
        return true;
    default:
        return false;
    }
}

// Code points inside a cluster carry 0, so a plain sum counts each cluster once.
float Span(const ShapedText& text, std::uint32_t from, std::uint32_t to) {
    float w = 0.0f;
    for (std::uint32_t i = from; i < to; ++i) w += text.clusterAdvance[i];
    return w;
}

} // namespace

// U+3000 also lies in an IsIdeographic range; Opportunities tests for spaces first, so it acts as
// a space.
bool LineBreaker::IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x200B; }

bool LineBreaker::IsIdeographic(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FFF) ||   // radicals
           (cp >= 0x3000 && cp <= 0x30FF) ||   // CJK punctuation, hiragana, katakana
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60) ||   // fullwidth forms
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Entries are relative to start, and the first stays None because a line cannot break before its
// own beginning. The order of the tests matters: in "a  b" only the gap before "b" is Word. A
// hyphen before a digit, as in "-5", gives no Word gap.
std::vector<LineBreaker::Break> LineBreaker::Opportunities(const ShapedText& text, std::uint32_t start,
                                                           std::uint32_t end) {
    std::vector<Break> out(end - start, Break::None);
    for (std::uint32_t i = start + 1; i < end; ++i) {
        if (!text.clusterStart[i]) continue;
        const char32_t prev = text.codePoints[i - 1], cur = text.codePoints[i];
        Break b = Break::Cluster;
        if (IsSpace(cur)) b = Break::None; // break after the spaces, not before them
        else if (IsSpace(prev)) b = Break::Word;
        else if (prev == '-' && !(cur >= '0' && cur <= '9')) b = Break::Word;
        else if ((IsIdeographic(prev) || IsIdeographic(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev))
            b = Break::Word;
        out[i - start] = b;
    }
    return out;
}

// With advances of 10 and a limit of 45, "ab cd" overflows at "d" (40 + 10), is cut before "c",
// and yields "ab" with width 20, then "cd". An empty paragraph still yields one empty line.
std::vector<LineBreaker::Line> LineBreaker::Wrap(const ShapedText& text, const ShapedParagraph& paragraph,
                                                 float maxWidth) {
    std::vector<Line> lines;
    const std::uint32_t start = paragraph.start, end = paragraph.end;
    const std::vector<Break> ops = Opportunities(text, start, end);
    auto emit = [&](std::uint32_t from, std::uint32_t to) {
        std::uint32_t trimmed = to;
        while (trimmed > from && IsSpace(text.codePoints[trimmed - 1])) --trimmed;
        lines.push_back({from, trimmed, Span(text, from, trimmed)});
    };
    std::uint32_t lineStart = start;
    if (maxWidth > 0.0f) {
        std::uint32_t lastWord = start, lastCluster = start;
        float width = 0.0f;
        for (std::uint32_t i = start; i < end; ++i) {
            if (i > lineStart && ops[i - start] != Break::None) {
                lastCluster = i;
                if (ops[i - start] == Break::Word) lastWord = i;
            }
            const float advance = text.clusterAdvance[i];
            // Spaces may hang past the edge; they are trimmed from the line.
            if (i > lineStart && text.clusterStart[i] && !IsSpace(text.codePoints[i]) && width + advance > maxWidth) {
                std::uint32_t at = lastWord > lineStart ? lastWord : lastCluster > lineStart ? lastCluster : i;
                emit(lineStart, at);
                lineStart = lastWord = lastCluster = at;
                width = 0.0f;
                // The loop's ++i brings i back to `at`, so code points after the cut are measured
                // again.
                i = at - 1; // measure the new line from its start
                continue;
            }
            width += advance;
        }
    }
    // Emits what is left, or the whole paragraph when there is no limit.
    emit(lineStart, end);
    return lines;
}

} // namespace eng
