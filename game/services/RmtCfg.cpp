/*
 * Turns raw remote-configuration values into typed settings. InitRmtCfg hands a default table to
 * ThirdSDK, asks for the fetch and raises hasInit; until then the typed getters answer with their
 * fallbacks and leave the SDK alone. Ad settings go through FetchRmtValue and its prefixed keys,
 * while the event list, the revenue thresholds and the gift count are read under their plain key.
 */
#include "game/services/RmtCfg.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/ProcessReset.h"
#include "game/services/RmtCfgDef.h"
#include "game/services/ThirdSDK.h"

std::unique_ptr<RmtCfg> RmtCfg::_inst;

namespace {

std::optional<int> ToInt(const RemoteConfigValue& value) {
    auto wide = value.LongValue();
    // A number outside int counts as not convertible instead of being cut down: 3000000000 gives
    // nullopt, and the caller uses its fallback.
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*wide);
}

std::string ServiceString(const std::string& key) {
    auto value = ThirdSDK::inst().GetRemoteConfigValue(key);
    return value ? value->StringValue() : std::string();
}

} // namespace

RmtCfg& RmtCfg::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&RmtCfg::ResetInstance);
        _inst.reset(new RmtCfg());
    }
    return *_inst;
}

void RmtCfg::ResetInstance() {
    _inst.reset();
}

void RmtCfg::InitRmtCfg(const RemoteConfigTable* dictDef) {
    if (!dictDef) {
        InitRmtCfg();
        return;
    }
    // The defaults travel to the client when a fetch starts, so the table has to be set before the
    // fetch is asked for.
    ThirdSDK::inst().SetRemoteConfig(*dictDef);
    ThirdSDK::inst().FetchRemoteConfig();
    hasInit = true;
}

void RmtCfg::InitRmtCfg() {
    RemoteConfigTable builtIn = RmtCfgDef::AdDefaults();
    builtIn.insert({{"Itl_Cnt_To_New_Gift_Open", DEF_ITL_CNT_TO_NEW_GIFT_OPEN},
                    {"Ignore_Event", ""},
                    {"AdsLTVThreshold", ""}});
    // The pointer is not null, so the other overload goes on to the service and does not call back
    // here.
    InitRmtCfg(&builtIn);
}

std::string RmtCfg::FormatKey(const std::string& key, bool fixPlatform, bool fixCh) {
    return fmt::format("{0}{1}{2}", fixPlatform ? "and_" : "", fixCh ? "store_" : "", key);
}

std::string RmtCfg::FetchRmtValue(const std::string& key) const {
    auto& sdk = ThirdSDK::inst();
    // The first prefixed key that exists wins, even if its text is empty. The plain key is not
    // tested for, and a missing one yields empty text.
    for (const auto& prefixed : {FormatKey(key, true, true), FormatKey(key, true, false)})
        if (sdk.HasRemoteConfig(prefixed)) return ServiceString(prefixed);
    return ServiceString(FormatKey(key, false, false));
}

int RmtCfg::RmtInt(const std::string& key, int fallback) const {
    if (!hasInit) return fallback;
    // The text becomes a RemoteConfigValue again, so ToInt applies its range check to it.
    return ToInt(FetchRmtValue(key)).value_or(fallback);
}

std::string RmtCfg::AdCfgJsonStr() const {
    return hasInit ? FetchRmtValue("Ad_Cfg_V5") : std::string();
}

int RmtCfg::AdNativeItstDailyClickMax() const {
    return RmtInt("Ad_Native_Itst_Daily_Click_Max", 0);
}

int RmtCfg::FbNativeAdTrapCount() const {
    return RmtInt("Fb_Native_Ad_Trap_Count", 0);
}

bool RmtCfg::ShowNativeAd() const {
    if (!hasInit) return RmtCfgDef::SHOW_NATIVE_AD;
    return RemoteConfigValue(FetchRmtValue("ShowNativeAd"))
        .BooleanValue()
        .value_or(RmtCfgDef::SHOW_NATIVE_AD);
}

std::string RmtCfg::IgnoreEvent() const {
    return hasInit ? ServiceString("Ignore_Event") : std::string();
}

std::string RmtCfg::AdsLTVThreshold() const {
    return hasInit ? ServiceString("AdsLTVThreshold") : std::string();
}

int RmtCfg::ItlCntToNewGiftOpen() const {
    if (!hasInit) return DEF_ITL_CNT_TO_NEW_GIFT_OPEN;
    auto value = ThirdSDK::inst().GetRemoteConfigValue("Itl_Cnt_To_New_Gift_Open");
    // Two cases end at the default of 2: no value under the key, and a value that is no int.
    return value ? ToInt(*value).value_or(DEF_ITL_CNT_TO_NEW_GIFT_OPEN) : DEF_ITL_CNT_TO_NEW_GIFT_OPEN;
}
