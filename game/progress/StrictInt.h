#pragma once
// Strict decimal integers as the tables write them: optional sign, digits, white space
// around, nothing else; out-of-range values do not parse.
#include <optional>
#include <string_view>
#include <vector>

class StrictInt {
public:
    static std::optional<int> Parse(std::string_view text);
    // "2,6,1" -> {2, 6, 1}; nothing when any item does not parse (an empty text is one empty item).
    static std::optional<std::vector<int>> ParseList(std::string_view text);
};
