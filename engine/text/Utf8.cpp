/*
 * Converts between UTF-8 and code points. Decode steps through the bytes with ReadOne, which only
 * judges one sequence; replacing a bad one and finding where to resume is Decode's work. Append is
 * the reverse step and encodes whatever value it is given, without a range check.
 */
#include "engine/text/Utf8.h"

namespace eng {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length and value of the sequence at `i`, or 0 when it is malformed, overlong, a
// surrogate or beyond U+10FFFF.
std::size_t ReadOne(std::string_view s, std::size_t i, char32_t& out) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        out = c;
        return 1;
    }
    std::size_t len = 0;
    char32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(d)) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (d & 0x3F);
    }
    // min rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

} // namespace

Utf8::Decoded Utf8::Decode(std::string_view text) {
    Decoded d;
    d.codePoints.reserve(text.size());
    d.byteOffsets.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        std::size_t len = ReadOne(text, i, cp);
        if (len == 0) {
            if (d.invalidSequences++ == 0) d.firstInvalidByte = i;
            cp = Replacement;
            // At least one byte is consumed, so the loop moves on. E2 82 41 gives a single U+FFFD
            // for the first two bytes, then "A".
            len = 1;
            // Skip the stray continuation bytes of the same broken sequence.
            while (i + len < text.size() && IsContinuation(static_cast<unsigned char>(text[i + len]))) ++len;
        }
        d.codePoints.push_back(cp);
        d.byteOffsets.push_back(i);
        i += len;
    }
    return d;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace eng
