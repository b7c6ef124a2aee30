/*
 * Translates between the enumerations and their configuration texts. The position in each table is
 * the enum value, so one table serves both directions and its order must follow the enum.
 */
#include "game/admediation/AdTypes.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 14> kChannelNames = {
    "admob", "facebook", "engineads", "adcolony", "mintegral", "chartboost", "baidu",
    "wmad",  "iron",     "applovin",  "huawei",   "topon",     "taurus",     "maxapplovin",
};

constexpr std::array<std::string_view, 6> kFormats = {
    "banner", "interstitial", "reward.video", "native", "native.interstitial", "native.banner",
};

// Matches the whole text, case included; an unknown name gives nullopt, not NONE.
template <typename E, size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <size_t N, typename E> std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    auto i = static_cast<size_t>(value);
    // NONE lies just past each table (14 channels, 6 formats), so it yields an empty name instead
    // of reading out of bounds.
    return i < N ? names[i] : std::string_view();
}

} // namespace

std::string_view AdChannelName(AD_CHANNEL channel) { return NameOf(kChannelNames, channel); }

std::optional<AD_CHANNEL> AdChannelFromPlatform(std::string_view platform) {
    return Lookup<AD_CHANNEL>(kChannelNames, platform);
}

std::string_view AdTypeFormat(AD_TYPE type) { return NameOf(kFormats, type); }

std::optional<AD_TYPE> AdTypeFromFormat(std::string_view format) { return Lookup<AD_TYPE>(kFormats, format); }
