#pragma once
// The ad configuration document ("Ad_Cfg_V5" remotely, "cfg/AdCfg" shipped): one
// application id per network, the placements, their groups and the units.
#include <string>
#include <vector>

#include "game/admediation/AdGroupRawData.h"
#include "game/admediation/AdSceneInfo.h"
#include "game/admediation/AdUnitRawData.h"

struct AdCfg {
    std::string admobApp;
    std::string adcolonyApp;
    std::string mintegralApp;
    std::string chartboostApp;
    std::string baiduApp;
    std::string wmadApp;
    std::string ironApp;
    std::string applovinApp;
    std::string huaweiApp;
    std::string toponApp;
    std::string taurusApp;
    std::string maxApplovinApp;
    std::string engineadsApp;
    float unitStandLoadSec = 0; // when above 0, how long a unit may load before it stops blocking
    float fbBannerAutoRefreshSec = 0;
    std::vector<AdSceneInfo> scenes;
    std::vector<AdGroupRawData> groups;
    std::vector<AdUnitRawData> units;
};
