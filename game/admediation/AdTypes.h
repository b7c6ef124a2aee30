#pragma once
// The mediation layer's enumerations and the names of its reports. Values are fixed: the
// ad configuration names networks and formats by text, the reports carry the numbers.
#include <optional>
#include <string_view>

enum class AD_UNIT_STATE { INIT = 0, LOADING = 1, LOADED = 2, ERROR = 3, SHOWUP = 4, IMPRESSION = 5, CLOSED = 6 };

enum class AD_TYPE {
    BANNER = 0, INTERSTITIAL = 1, VIDEO = 2, NATIVE = 3, NATIVE_INTERSTITIAL = 4, NATIVE_BANNER = 5, NONE = 6,
};

// ENGINEADS is the engine maker's own network; its name is a deployment setting.
enum class AD_CHANNEL {
    GOOGLE = 0, FACEBOOK = 1, ENGINEADS = 2, ADCOLONY = 3, MINTEGRAL = 4, CHARTBOOST = 5, BAIDUAD = 6,
    WMAD = 7, IRON = 8, APPLOVIN = 9, HUAWEI = 10, TOPON = 11, TAURUS = 12, MAXAPPLOVIN = 13, NONE = 14,
};

enum class GROUP_POLICY { NONE = 0, SEQUENCE = 1, DAILY_CNT_LIMIT = 2, END = 3 };

// What a unit reports through the event hook.
namespace AD_UNIT_EVT {
inline constexpr const char* AD_REQUEST = "ad_request";
inline constexpr const char* AD_ERROR = "ad_error";
inline constexpr const char* AD_LOADED = "ad_loaded";
inline constexpr const char* AD_SHOWED = "ad_showed";
inline constexpr const char* AD_CLICKED = "ad_clicked";
inline constexpr const char* AD_THROTTLE = "ad_throttle";
inline constexpr const char* AD_CLOSE = "ad_close";
inline constexpr const char* AD_CHECK = "ad_check";
inline constexpr const char* AD_PAID = "ad_paid";
inline constexpr const char* AD_SCENE_SHOW = "ad_scene_show";
inline constexpr const char* AD_NATIVE_INSERT_TRAP = "ad_native_insert_trap";
} // namespace AD_UNIT_EVT

// The channel's report name, which is also its `platform` in the configuration ("admob",
// "facebook", ...); empty for NONE.
std::string_view AdChannelName(AD_CHANNEL channel);
std::optional<AD_CHANNEL> AdChannelFromPlatform(std::string_view platform);
// "banner", "interstitial", "reward.video", "native", "native.interstitial", "native.banner".
std::string_view AdTypeFormat(AD_TYPE type);
std::optional<AD_TYPE> AdTypeFromFormat(std::string_view format);
