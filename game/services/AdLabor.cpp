#include "game/services/AdLabor.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADSceneBase.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/services/ADTrader.h"
#include "game/services/AdAgent.h"
#include "game/services/AdSceneName.h"
#include "game/services/DiffConfig.h"

namespace {

std::function<void(const std::string&)>& BreakWindowOpener() {
    static std::function<void(const std::string&)> opener;
    static const bool registered = (eng::ProcessReset::Register(&AdLabor::ResetInstance), true);
    (void)registered;
    return opener;
}

void PreloadRaceAds() {
    auto& trader = ADTrader::inst();
    for (const char* scene :
         {AdSceneName::SCN_INSERT_GAME_START, AdSceneName::SCN_VIDEO_SETTLE, AdSceneName::SCN_VIDEO_LEVEL})
        trader.Load(scene);
}

} // namespace

void AdLabor::OnAppStartCheck() {
    eng::Log::Info("@AdLabor->OnAppStartCheck preloads the interstitial and the race videos");
    PreloadRaceAds();
}

void AdLabor::GameStartCheck(int name) {
    AdAgent::inst().lastJoinGame = name;
    eng::Log::Info("@AdLabor->GameStartCheck game " + std::to_string(name) +
                   ": preloads the interstitial and the race videos");
    PreloadRaceAds();
}

void AdLabor::ShowInterAd(const std::string& sceneName, bool insertBreakUI) {
    if (!ADSceneBase::Find(sceneName)) return;
    auto& trader = ADTrader::inst();
    if (!trader.IsAvaiable(sceneName) || !insertBreakUI) {
        trader.Show(sceneName, std::function<void()>([sceneName] { ADTrader::inst().Load(sceneName); }));
        return;
    }
    if (auto& opener = BreakWindowOpener()) opener(sceneName);
    else eng::Log::Warning("@AdLabor->ShowInterAd no ad-break window to show \"" + sceneName + "\" in");
}

void AdLabor::ShowVideoAd(const std::string& sceneName, std::function<void(bool)> calleeVideoClose) {
    ADTrader::inst().Show(sceneName, std::function<void(bool)>([sceneName, calleeVideoClose](bool isReward) {
        ADTrader::inst().Load(sceneName);
        if (calleeVideoClose) calleeVideoClose(isReward);
        if (DiffConfig::needResetInsertCdAfterWatchFinishVideo)
            AdAgent::inst().MarkGroupsOnCD();
    }));
}

void AdLabor::OnVideoStateChange(bool avaiable) {
    eng::Log::Info(std::string("@AdLabor->OnVideoStateChange a rewarded video is ") +
                   (avaiable ? "ready" : "no longer ready"));
    Message::Send(MsgType::AD_VIDEO_STATE_CHANGE);
}

void AdLabor::ShowResetInsert() {}

void AdLabor::SetBreakWindowOpener(std::function<void(const std::string&)> opener) {
    BreakWindowOpener() = std::move(opener);
}

void AdLabor::ResetInstance() { BreakWindowOpener() = nullptr; }
