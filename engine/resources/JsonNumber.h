#pragma once
// Numbers from JSON data, range-checked as a field takes them: nlohmann's get<T>() converts
// silently (2^64 - 1 read into a signed field is -1, 2^40 read into an int wraps modulo
// 2^32, 1e39 read into a float is infinite).
#include <limits>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class JsonNumber {
public:
    // Whether `j` is written as a whole number, however large: nlohmann keeps integers past
    // 64 bits as doubles.
    static bool IsInteger(const nlohmann::json& j);
    // The int an integer `j` holds when it lies in [min, max]; otherwise nothing, and `why`
    // says so ("integer 1099511627776 is out of range", "integer 300 is outside 0 to 100").
    static std::optional<int> ToInt(const nlohmann::json& j, std::string* why = nullptr,
                                    int min = std::numeric_limits<int>::min(),
                                    int max = std::numeric_limits<int>::max());
    // A number `j` as a float; nothing past the largest float ("number 1e+39 is out of range").
    static std::optional<float> ToFloat(const nlohmann::json& j, std::string* why = nullptr);
    // A list of exactly `out.size()` numbers into `out`; false with `why` empty when `j` is
    // not such a list, with `why` set when one of them is past a float.
    static bool ToFloats(const nlohmann::json& j, std::span<float> out, std::string& why);
};

} // namespace eng
