#pragma once
// UTF-8 to code points. Bad bytes never stop a label from showing: each invalid sequence
// becomes U+FFFD and the first one is reported.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    struct Decoded {
        std::u32string codePoints;
        std::vector<std::size_t> byteOffsets; // per code point, into the source text
        int invalidSequences = 0;
        std::size_t firstInvalidByte = 0;
    };

    static Decoded Decode(std::string_view text);
    static void Append(std::string& out, char32_t cp);
};

} // namespace eng
