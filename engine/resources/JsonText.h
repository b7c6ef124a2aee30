#pragma once
// JSON text from the data files, read without exceptions: nlohmann throws on a number no
// double holds (1e400), which no table reader expects. Such a number is read as the text
// "1e400 (out of range)", which the reader of its field refuses as it refuses any value of
// the wrong type; for any other fault the answer is nothing and a reason with the line and
// column. Lists and objects nest at most kMaxDepth deep: copying, printing or walking a
// value recurses once per level, so text nested without end is refused before it is read.
// No data file comes near it (templates bound their object tree on their own).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    // The value in `text`; nothing when it is not JSON, with `error` set to
    // "line 4, column 17: number 1e400 is out of range".
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    // Whether `value` is such a number, as Parse left it; a reader names it by this instead
    // of as the text it became.
    static bool IsOutOfRange(const nlohmann::json& value);
};

} // namespace eng
