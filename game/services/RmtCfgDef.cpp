/*
 * Builds the tables of in-app defaults and loads the ad layer's default text. AdDefaults makes a
 * new table at each call, so callers can add their own keys without affecting one another.
 * InitDefault fills the two static members, which are empty until it runs and again after
 * ResetInstance.
 */
#include "game/services/RmtCfgDef.h"

#include "engine/core/ProcessReset.h"
#include "engine/resources/TextAsset.h"
#include "game/app/AssetManager.h"

RemoteConfigTable RmtCfgDef::defaultCfg;
std::string RmtCfgDef::AdCfgDefault;

RemoteConfigTable RmtCfgDef::AdDefaults() {
    return {
        {"Ad_Interstitial_Min", 0},
        {"Ad_Interstitial_Ratio", 1.0},
        {"Ad_Interstitial_Cd_Sec", DEF_ITL_CD_SC},
        {"Lb_Game_Order", DEF_GAME_ORDER},
        {"Ad_Channel_Rmd_Seed", DEF_AD_RS},
        {"Ad_Show_Strategy", DEF_AD_SS},
        {"Ad_Channel_Order", DEF_AD_OD},
        {"AD_Interstitial_Rookie_Cd_Sec", DEF_ITL_ROOKIE_CD_SC},
        {"AD_Rookie_Protect_Sec", DEF_ROOKIE_PROTECT_SC},
        {"AD_Ist_Policys", DEF_AD_IST_POLICY},
        {"AD_Ch_Policys", DEF_AD_CH_POLICY},
        {"FB_Ad_Cd_Sec", FB_AD_CD_SC},
    };
}

void RmtCfgDef::InitDefault() {
    eng::ProcessReset::Register(&RmtCfgDef::ResetInstance);
    defaultCfg = AdDefaults();
    // The insert would keep an entry already present, but AdDefaults holds none of these three
    // keys, so all are added.
    defaultCfg.insert({{"Fb_Native_Ad_Trap_Count", FB_NATIVE_AD_TRAP_COUNT},
                       {"ShowNativeAd", SHOW_NATIVE_AD},
                       {"Ad_Native_Itst_Daily_Click_Max", 0}});
    AdCfgDefault = ReadAdDefaultCfg();
}

std::string RmtCfgDef::ReadAdDefaultCfg() {
    auto text = AssetManager::Load<eng::TextAsset>(AD_CFG_PATH);
    return text ? text->text : std::string();
}

void RmtCfgDef::ResetInstance() {
    defaultCfg.clear();
    AdCfgDefault.clear();
}
