#pragma once
// A short ad break (window AD_BREAK): full screen and modal; a second after it opens it
// shows the interstitial of the placement it was opened with, and closes itself two seconds
// after that. Not registered in this game, so opening AD_BREAK only logs the framework's
// warning; the class is kept for a game that registers it.
#include <any>
#include <string>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class AdBreakWindow : public WindowExtend {
public:
    static constexpr float SHOW_DELAY_SEC = 1.0f;
    static constexpr float CLOSE_DELAY_SEC = 2.0f;

    // values[0]: the placement name (std::string).
    explicit AdBreakWindow(const std::vector<std::any>& values);
    ~AdBreakWindow() override;
    void Dispose() override;

    const std::string& SceneName() const { return _sceneName; }

protected:
    void OnInit() override;

private:
    void OnShowAd();

    std::string _sceneName;
};
