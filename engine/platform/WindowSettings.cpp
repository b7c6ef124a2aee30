/*
 * Checks a window size given as text and works out the size to open at. Text that fails on either
 * side is logged and gives nothing, while a stored size wins over the fit only when both its sides
 * are above zero.
 */
#include "engine/platform/WindowSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kMaxSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "360 " stops short of the end, while "+360", empty text
    // and int overflow set ec.
    if (ec != std::errc() || ptr != end || value <= 0 || value > kMaxSide) return std::nullopt;
    return value;
}

} // namespace

std::optional<glm::ivec2> WindowSettings::ParseSize(std::string_view text, std::string_view where) {
    const auto x = text.find_first_of("xX");
    if (x != std::string_view::npos) {
        const auto w = ParseSide(text.substr(0, x));
        const auto h = ParseSide(text.substr(x + 1));
        if (w && h) return glm::ivec2(*w, *h);
    }
    Log::Warning(fmt::format("@WindowSettings {}: window size \"{}\" is not WIDTHxHEIGHT (1 to {}); "
                             "fitting the window to the display",
                             where, text, kMaxSide));
    return std::nullopt;
}

glm::ivec2 WindowSettings::WindowSizeFor(glm::ivec2 usable) const {
    if (size.x > 0 && size.y > 0) return size;
    const float share = displayShare > 0.0f && displayShare <= 1.0f ? displayShare : 0.9f;
    if (usable.x <= 0 || usable.y <= 0) return {Screen::kDesignWidth, Screen::kDesignHeight};
    float height = usable.y * share;
    float width = height * Screen::kDesignWidth / Screen::kDesignHeight;
    // An area too narrow for the design shape is bound by its width, and the height is worked out
    // again to keep the proportions.
    if (width > usable.x * share) {
        width = usable.x * share;
        height = width * Screen::kDesignHeight / Screen::kDesignWidth;
    }
    return {std::max(1, static_cast<int>(std::lround(width))), std::max(1, static_cast<int>(std::lround(height)))};
}

} // namespace eng
