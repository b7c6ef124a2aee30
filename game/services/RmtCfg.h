#pragma once
// The game's typed access to the remote configuration. Every getter reads the client's
// current value at each call and falls back to its own default before the service has
// initialised, for a missing key and for a value that does not convert; none throws.
// Ad keys are looked up with the platform and store prefixes first ("and_store_Ad_Cfg_V5",
// then "and_Ad_Cfg_V5", then "Ad_Cfg_V5").
#include <memory>
#include <string>

#include "game/services/remote/RemoteConfigValue.h"

class RmtCfg {
public:
    static constexpr int DEF_ITL_CNT_TO_NEW_GIFT_OPEN = 2;

    static RmtCfg& inst();
    static void ResetInstance();

    // True once the defaults have gone to the service and a fetch has started.
    bool hasInit = false;

    // Null falls back to the built-in table.
    void InitRmtCfg(const RemoteConfigTable* dictDef);
    void InitRmtCfg();

    std::string AdCfgJsonStr() const;
    int AdNativeItstDailyClickMax() const;
    int FbNativeAdTrapCount() const;
    bool ShowNativeAd() const;
    // Comma-separated analytics event names to drop.
    std::string IgnoreEvent() const;
    // A JSON array of ascending revenue thresholds.
    std::string AdsLTVThreshold() const;
    int ItlCntToNewGiftOpen() const;

    std::string FetchRmtValue(const std::string& key) const;
    static std::string FormatKey(const std::string& key, bool fixPlatform, bool fixCh);

private:
    RmtCfg() = default;
    int RmtInt(const std::string& key, int fallback) const;
    static std::unique_ptr<RmtCfg> _inst;
};
