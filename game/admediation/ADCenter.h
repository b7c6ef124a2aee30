#pragma once
// The mediation layer's entry: deploys a configuration document into units, groups and
// placements, and loads, checks and shows placements by name. The facade (ADTrader) and
// the host (AdAgent) call it; the host hands its hooks to ADUtil first and passes the
// clock every frame through Update. Unknown placement names are ignored throughout.
// Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/admediation/AdCfg.h"
#include "game/admediation/ADSceneBase.h"

class ADCenter {
public:
    // Reads the document (bad parts are logged and left out), applies the placements'
    // overrides for the device's country and builds everything anew; placements are
    // registered once per run, a code seen before keeps its first placement. False, with
    // nothing changed, when the text is no JSON object at all. `where` names the
    // document in messages ("Ad_Cfg_V5", "cfg/AdCfg").
    static bool Deploy(const std::string& cfgJson, const std::string& where = "ad configuration");
    // The text of the deployment in place and the document it gave.
    static const std::string& CfgText();
    static const AdCfg& Cfg();
    static const AdUnitRawData* FindUnitCfg(const std::string& code);

    static void Load(const std::string& sceneName);
    static bool IsAvaiable(const std::string& sceneName);
    static void Show(const std::string& sceneName, ADSceneBase::InterstitialClose calleeClose);
    static void Show(const std::string& sceneName, ADSceneBase::VideoClose calleeVideoClose);
    static void ShowBanner(const std::string& sceneName);
    static void HideBanner(const std::string& sceneName);

    // Once a frame: the layer's clock, and the presenter's.
    static void Update(float realtimeSinceStartup);

    // Groups waiting for, or showing through, a unit.
    static void Subscribe(const std::string& unitCode, const std::string& groupCode);
    static void Unsubscribe(const std::string& unitCode, const std::string& groupCode);
    static bool IsSubscribed(const std::string& unitCode, const std::string& groupCode);

    // Tells the host's video-availability hook when any rewarded video becomes ready or
    // stops being ready.
    static void CheckVideoState();

    static void ResetInstance();
};
