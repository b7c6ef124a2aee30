#pragma once
// The game's ad placement policy: what is preloaded when, how interstitials and rewarded
// videos are shown, and what happens after they close. Main thread only.
#include <functional>
#include <string>

class AdLabor {
public:
    // At the advertising start-up: the interstitial and the two rewarded videos of the race.
    static void OnAppStartCheck();
    // At every race start: remembers the game and preloads as OnAppStartCheck.
    static void GameStartCheck(int name);
    // An interstitial, reloaded after it closes. With `insertBreakUI` and an ad ready, the
    // ad-break window shows it instead.
    static void ShowInterAd(const std::string& sceneName, bool insertBreakUI);
    // calleeVideoClose(isReward) runs when the video closes, at once with false when none
    // can show; the placement is reloaded either way.
    static void ShowVideoAd(const std::string& sceneName, std::function<void(bool)> calleeVideoClose);
    // The layer's word that rewarded-video availability changed: AD_VIDEO_STATE_CHANGE.
    static void OnVideoStateChange(bool avaiable);
    static void ShowResetInsert();

    // How the ad-break window is opened; the window framework sits above this layer, so the
    // screens hand it over.
    static void SetBreakWindowOpener(std::function<void(const std::string& sceneName)> opener);
    static void ResetInstance();
};
