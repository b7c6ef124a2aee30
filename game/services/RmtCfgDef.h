#pragma once
// The in-app defaults of the remote configuration, registered with the service so that the
// operators can see and override them, and the ad layer's default configuration text.
#include <string>

#include "game/services/remote/RemoteConfigValue.h"

class RmtCfgDef {
public:
    static constexpr int DEF_ITL_CD_SC = 60;
    static constexpr const char* DEF_GAME_ORDER = "";
    static constexpr const char* DEF_AD_RS = "8,2";
    static constexpr int DEF_AD_SS = 1;
    static constexpr const char* DEF_AD_OD = "0,1";
    static constexpr int DEF_ITL_ROOKIE_CD_SC = 120;
    static constexpr int DEF_ROOKIE_PROTECT_SC = 86400;
    // First day 120 s between interstitials, afterwards 60 s, no count limit.
    static constexpr const char* DEF_AD_IST_POLICY =
        R"({"policy": [{"totalDay": "1","cd": "120","count": "0"},{"totalDay": "99999","cd": "60","count": "0"}]})";
    static constexpr const char* DEF_AD_CH_POLICY =
        R"({"policy": [{"firstChoise": "1","arrRdmSeed":[8,2],"arrOrder": [0,1]}, )"
        R"({"firstChoise": "1","arrRdmSeed":[8,2],"arrOrder": [0,1]}, )"
        R"({"firstChoise": "1","arrRdmSeed":[8,2],"arrOrder": [0,1]}, )"
        R"({"firstChoise": "1","arrRdmSeed":[8,2],"arrOrder": [0,1]}]})";
    static constexpr int FB_AD_CD_SC = 0;
    static constexpr int FB_NATIVE_AD_TRAP_COUNT = 0;
    static constexpr bool SHOW_NATIVE_AD = true;
    static constexpr const char* AD_CFG_PATH = "cfg/AdCfg";

    // Built by InitDefault.
    static RemoteConfigTable defaultCfg;
    static std::string AdCfgDefault;

    static void InitDefault();
    // The ad keys of both default tables: `defaultCfg` and the built-in one of RmtCfg.
    static RemoteConfigTable AdDefaults();
    // The text of "cfg/AdCfg"; empty (and logged) when it is missing.
    static std::string ReadAdDefaultCfg();
    static void ResetInstance();
};
