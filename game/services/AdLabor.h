#pragma once
// The game's ad placement policy: what to preload when, and how the interstitials and the
// rewarded videos are shown.
#include <functional>
#include <string>

class AdLabor {
public:
    // At every race start: preloads the interstitial and the rewarded videos.
    static void GameStartCheck(int name);
    static void ShowInterAd(const std::string& sceneName, bool insertBreakUI);
    // calleeVideoClose(isReward) runs when the video closes, at once with false when none can show.
    static void ShowVideoAd(const std::string& sceneName, std::function<void(bool)> calleeVideoClose);
};
