#pragma once
// The facade of the ad layer: load, availability and show of the placements by name.
#include <functional>
#include <memory>
#include <string>

class ADTrader {
public:
    static ADTrader& inst();
    static void ResetInstance();

    // Starts loading the placement's ads; unknown names are ignored.
    void Load(const std::string& sceneName);
    // An ad of the placement is ready and its group may show now.
    bool IsAvaiable(const std::string& sceneName) const;
    // An interstitial; calleeClose runs when it closes, and is dropped when nothing can show.
    void Show(const std::string& sceneName, std::function<void()> calleeClose);
    // A rewarded video; calleeVideoClose(isReward) runs when it closes, at once with false
    // when nothing can show.
    void Show(const std::string& sceneName, std::function<void(bool)> calleeVideoClose);

private:
    ADTrader() = default;
    static std::unique_ptr<ADTrader> _inst;
};
