#pragma once
// The facade of the ad layer: deployment of its configuration, and load, availability and
// show of the placements by name. Unknown names are ignored. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "game/admediation/AdCfg.h"

class ADTrader {
public:
    static ADTrader& inst();
    static void ResetInstance();

    // Set once a configuration is deployed.
    bool hasInit = false;

    // Parses the layer configuration, creates the placements and starts the ad network
    // clients. A text that is no configuration at all falls back to the shipped "cfg/AdCfg".
    // `where` names the text in the log.
    void Deploy(const std::string& cfgJson, const std::string& where = "Ad_Cfg_V5");
    // The same, for hosts that parse off the main thread; here the parse is cheap, so it
    // runs at once.
    void DeployAsync(const std::string& cfgJson);

    // Starts loading the placement's ads.
    void Load(const std::string& sceneName);
    // An ad of the placement is ready and its group may show now.
    bool IsAvaiable(const std::string& sceneName) const;
    // An interstitial; calleeClose runs when it closes, and is dropped when nothing can show.
    void Show(const std::string& sceneName, std::function<void()> calleeClose);
    // A rewarded video; calleeVideoClose(isReward) runs when it closes, at once with false
    // when nothing can show.
    void Show(const std::string& sceneName, std::function<void(bool)> calleeVideoClose);
    // An interstitial nobody waits for.
    void Show(const std::string& sceneName);
    void ShowBanner(const std::string& sceneName);
    void HideBanner(const std::string& sceneName);
    // Native ads have no adapter in this build: logged, nothing shown.
    void ShowNative(const std::string& sceneName);

    const AdCfg& CfgAd() const { return _cfgAd; }
    const std::string& StrCacheTest() const { return _strCacheTest; }

private:
    ADTrader() = default;
    static std::unique_ptr<ADTrader> _inst;

    AdCfg _cfgAd;
    std::string _strCacheTest;
};
