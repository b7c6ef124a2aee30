/*
 * Converts parsed JSON numbers to int and float only after checking that the target type can hold
 * them. Values are first read in a wider type, compared with the limits and then narrowed, so
 * nothing wraps or turns infinite. A refusal comes back as an empty result, with a reason where
 * the caller asked for one.
 */
#include "engine/resources/JsonNumber.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace eng {

namespace {
constexpr double kInt64Bound = 9223372036854775808.0; // 2^63
} // namespace

bool JsonNumber::IsInteger(const nlohmann::json& j) {
    return j.is_number_integer() || (j.is_number_float() && std::fabs(j.get<double>()) >= kInt64Bound);
}

std::optional<int> JsonNumber::ToInt(const nlohmann::json& j, std::string* why, int min, int max) {
    std::optional<int64_t> wide;
    // Unsigned goes first because is_number_integer is true for it too; 2^64 - 1 would otherwise
    // be read as -1 and pass the range test.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            wide = j.get<int64_t>();
    } else if (j.is_number_integer()) {
        wide = j.get<int64_t>();
    }
    if (wide && *wide >= min && *wide <= max) return static_cast<int>(*wide);
    if (why) {
        *why = (IsInteger(j) ? "integer " : "value ") + j.dump();
        if (min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max())
            *why += " is out of range";
        else
            *why += " is outside " + std::to_string(min) + " to " + std::to_string(max);
    }
    return std::nullopt;
}

std::optional<float> JsonNumber::ToFloat(const nlohmann::json& j, std::string* why) {
    // Infinity stands in for a non-number, so the one comparison below refuses both.
    const double value = j.is_number() ? j.get<double>() : std::numeric_limits<double>::infinity();
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    if (why) *why = (j.is_number() ? "number " : "value ") + j.dump() + " is out of range";
    return std::nullopt;
}

bool JsonNumber::ToFloats(const nlohmann::json& j, std::span<float> out, std::string& why) {
    if (!j.is_array() || j.size() != out.size()) return false;
    for (size_t i = 0; i < out.size(); ++i) {
        auto v = j[i].is_number() ? ToFloat(j[i], &why) : std::nullopt;
        if (!v) return false;
        // Entries before a refused one have already been written to out.
        out[i] = *v;
    }
    return true;
}

} // namespace eng
