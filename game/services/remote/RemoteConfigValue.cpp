/*
 * Parses the stored text each time a typed value is asked for and keeps no parsed result. A getter
 * answers only when the entire text fits its type, otherwise it gives nullopt.
 */
#include "game/services/remote/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

// "{}" writes the shortest text that reads back as the same finite double, so 0.1 is kept as
// "0.1".
RemoteConfigValue::RemoteConfigValue(double value) : _text(fmt::format("{}", value)) {}

std::optional<int64_t> RemoteConfigValue::LongValue() const {
    int64_t out = 0;
    const char* end = _text.data() + _text.size();
    auto [ptr, ec] = std::from_chars(_text.data(), end, out);
    // The ptr check refuses leftovers: "1.5" stops at the point. A number beyond 64 bits sets ec
    // instead.
    if (ec != std::errc() || ptr != end || _text.empty()) return std::nullopt;
    return out;
}

std::optional<double> RemoteConfigValue::DoubleValue() const {
    double out = 0;
    const char* end = _text.data() + _text.size();
    auto [ptr, ec] = std::from_chars(_text.data(), end, out);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || ptr != end || _text.empty() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::optional<bool> RemoteConfigValue::BooleanValue() const {
    std::string lower = _text;
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // would be undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<const char*, 4> kTrue = {"true", "1", "yes", "on"};
    static constexpr std::array<const char*, 4> kFalse = {"false", "0", "no", "off"};
    if (std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end()) return true;
    if (std::find(kFalse.begin(), kFalse.end(), lower) != kFalse.end()) return false;
    return std::nullopt;
}
