/*
 * Turns the text of a road description into numbers. Split cuts it at the commas, and Parse runs
 * three separate scans over one descriptor, giving up at the first that fails. A scan cuts out its
 * part and leaves conversion and error text to Number; a missing height or block gives a default
 * instead of an error.
 */
#include "game/race/PrefabInfo.h"

#include <cctype>

#include "game/progress/StrictInt.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsSign(char c) { return c == '+' || c == '-' || c == '#'; }

// Touches error only on failure, and only when the caller passed one.
std::optional<int> Number(std::string_view text, std::string_view descriptor, const char* part, std::string* error) {
    auto value = StrictInt::Parse(text);
    if (!value && error)
        *error = "descriptor \"" + std::string(descriptor) + "\": " + part + " \"" + std::string(text) + "\" is not a number";
    return value;
}

} // namespace

// "12" has no sign and is converted whole; "12+2" gives "12", the digits before the first sign
// that follows them directly.
std::optional<int> PrefabInfo::ParseRoadId(std::string_view d, std::string* error) {
    if (d.find_first_of("+-#") == std::string_view::npos) return Number(d, d, "road id", error);
    // First run of digits (maybe empty) that ends in a sign.
    for (size_t i = 0; i < d.size(); ++i) {
        size_t j = i;
        while (j < d.size() && IsDigit(d[j])) ++j;
        if (j < d.size() && IsSign(d[j])) return Number(d.substr(i, j - i), d, "road id", error);
    }
    return -1;
}

std::optional<int> PrefabInfo::ParseCalcHeight(std::string_view d, std::string* error) {
    size_t i = d.find_first_of("+-");
    if (i == std::string_view::npos) return 0;
    // The sign stays in the text to be converted: "7#1-3" gives "-3".
    size_t j = i;
    while (j < d.size() && (d[j] == '+' || d[j] == '-')) ++j;
    while (j < d.size() && IsDigit(d[j])) ++j;
    return Number(d.substr(i, j - i), d, "height step", error);
}

std::optional<int> PrefabInfo::ParseBlockId(std::string_view d, std::string* error) {
    size_t i = d.find('#');
    if (i == std::string_view::npos) return -1;
    // A run of "#" counts as one mark, so "7##1" gives block 1.
    size_t digits = i;
    while (digits < d.size() && d[digits] == '#') ++digits;
    size_t j = digits;
    while (j < d.size() && IsDigit(d[j])) ++j;
    return Number(d.substr(digits, j - digits), d, "block id", error);
}

std::optional<PrefabInfo> PrefabInfo::Parse(std::string_view d, std::string* error) {
    auto road = ParseRoadId(d, error);
    if (!road) return std::nullopt;
    auto height = ParseCalcHeight(d, error);
    if (!height) return std::nullopt;
    auto block = ParseBlockId(d, error);
    if (!block) return std::nullopt;
    return PrefabInfo{*road, *height, *block};
}

// The pieces are views into the caller's text, which must outlive them.
std::vector<std::string_view> PrefabInfo::Split(std::string_view roadInfo) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t comma = roadInfo.find(',', start);
        if (comma == std::string_view::npos) {
            out.push_back(roadInfo.substr(start));
            return out;
        }
        out.push_back(roadInfo.substr(start, comma - start));
        // After a trailing comma, start equals the size; substr still accepts that and gives an
        // empty last piece.
        start = comma + 1;
    }
}
