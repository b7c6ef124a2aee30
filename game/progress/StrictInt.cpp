/*
 * Turns table text into ints by hand-checked digits, where any stray character gives nullopt
 * rather than a partial number. ParseList cuts at commas and hands each piece to Parse.
 */
#include "game/progress/StrictInt.h"

#include <cctype>
#include <limits>

std::optional<int> StrictInt::Parse(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    // Catches blank text and a lone sign.
    if (b == e) return std::nullopt;
    long long value = 0;
    for (size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked at each digit, so value cannot overflow long long. The extra 1 lets 2147483648
        // through for "-2147483648"; without the minus the range test below rejects it.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::vector<int>> StrictInt::ParseList(std::string_view text) {
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        auto item = Parse(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // One bad item drops the whole list, so "2,,1" and "2,6," give nothing.
        if (!item) return std::nullopt;
        out.push_back(*item);
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}
