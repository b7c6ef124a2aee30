#include "game/services/AdAgent.h"

#include <fmt/format.h>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/AdHooks.h"
#include "game/admediation/AdMonitor.h"
#include "game/admediation/HeadlessAdPresenter.h"
#include "game/app/TimeHelper.h"
#include "game/app/TimeManager.h"
#include "game/services/ADTrader.h"
#include "game/services/AdCamera.h"
#include "game/services/AdLabor.h"
#include "game/services/AdSceneName.h"
#include "game/services/CodePipeline.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RmtCfg.h"
#include "game/services/RmtCfgDef.h"
#include "game/services/ThirdSDK.h"

AdAgent* AdAgent::_inst = nullptr;

AdAgent& AdAgent::inst() {
    if (!_inst) {
        auto* go = eng::GameObject::Create("AdAgent");
        eng::DontDestroyOnLoad(go);
        go->AddComponent<AdAgent>();
    }
    return *_inst;
}

AdAgent* AdAgent::Find() { return _inst; }

void AdAgent::Awake() {
    if (_inst && _inst != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    _inst = this;
    eng::DontDestroyOnLoad(GetGameObject());
    // No native ads are built here, so there is no native-ad panel to prepare.
}

void AdAgent::Update() {
    ADCenter::Update(TimeHelper::realtimeSinceStartup());
    CodePipeline::Update();
}

void AdAgent::OnDestroy() {
    TimeManager::Remove(this);
    if (_inst == this) _inst = nullptr;
}

void AdAgent::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    _presenter = std::move(presenter);
    if (_hasInit) HandHooks();
}

void AdAgent::InitAd() {
    if (_hasInit) return;
    _hasInit = true;
    if (!_presenter) _presenter = std::make_shared<HeadlessAdPresenter>();
    HandHooks();
    DeployAd();
}

void AdAgent::HandHooks() {
    AdHooks hooks;
    hooks.screenWidth = eng::Screen::Width();
    hooks.screenHeight = eng::Screen::Height();
    hooks.dpi = eng::Screen::Dpi();
    hooks.countryCode = ThirdSDK::inst().GetCurFixedCountryCode();
    hooks.mainThreadDispatch = [dispatcher = &eng::Dispatcher::Main()](std::function<void()> work) {
        dispatcher->Post(std::move(work));
    };
    hooks.mainCamera = &AdCamera::FetchMainCamera;
    hooks.eventReporter = [](const std::string& strEvent, const std::string& source, const std::string& unit,
                             const std::string& reason, double loadSec, int64_t game, int64_t fcnt, int64_t ftotal,
                             const std::string& scene, const std::string& group, int adType, int paidType,
                             double paidValue) {
        GameAnalytics::inst().CollectAdData(strEvent, source, unit, reason, loadSec, game, fcnt, ftotal, scene, group,
                                            adType, paidType, paidValue);
    };
    hooks.nativeBannerHolder = [] { return AdAgent::Find() ? AdAgent::Find()->FetchNativeBannerHolder() : nullptr; };
    hooks.hasCutout = ThirdSDK::inst().HasCutoutInScreen();
    hooks.cutoutSize = ThirdSDK::inst().GetCutoutSize();
    hooks.standardDpi = ADUtil::STANDARD_DPI;
    hooks.deferredInvoke = &CodePipeline::Push4Invoke;
    // The hooks outlive no agent: each finds the one there is when it is called.
    hooks.dailyShowSave = [](const std::string& name) {
        if (AdAgent* agent = Find()) agent->ShowOnce4DailySave(name);
    };
    hooks.dailyShowCount = [](const std::string& name) { return Find() ? Find()->DailyShowCnt(name) : 0; };
    hooks.videoStateChange = &AdLabor::OnVideoStateChange;
    hooks.needTrapNativeInterstitial = [] { return Find() && Find()->NeedTrapNativeInterstitial(); };
    hooks.nativeInterstitialCatchOnce = [] {
        if (AdAgent* agent = Find()) agent->OnNativeInterstitialCatchOnce();
    };
    hooks.lastGame = [] { return Find() ? Find()->LastJoinGame() : int64_t{0}; };
    hooks.presenter = _presenter;
    ADUtil::SetHooks(std::move(hooks));
}

void AdAgent::DeployAd() {
    std::string cfg = RmtCfg::inst().AdCfgJsonStr();
    std::string where = "Ad_Cfg_V5";
    if (cfg.empty()) {
        where = RmtCfgDef::AD_CFG_PATH;
        if (RmtCfgDef::AdCfgDefault.empty()) RmtCfgDef::AdCfgDefault = RmtCfgDef::ReadAdDefaultCfg();
        cfg = RmtCfgDef::AdCfgDefault;
        eng::Log::Info(std::string("@AdAgent->DeployAd no remote ad configuration; deploying ") +
                       RmtCfgDef::AD_CFG_PATH);
    }
    ADTrader::inst().Deploy(cfg, where);
}

void AdAgent::AppStart() {
    if (_isStart) return;
    AdLabor::OnAppStartCheck();
    TimeManager::Add(AD_CHECK_TICKER_SEC, TimerCallback::Bind(this, &AdAgent::OnAdCheckTicker), true, this);
    _isStart = true;
}

void AdAgent::OnAdCheckTicker() { ADTrader::inst().Load(AdSceneName::SCN_BANNER); }

void AdAgent::MarkGroupsOnCD() { AdMonitor::SetGlobalGroupShowSec(ADUtil::realtimeSinceStartup()); }

void AdAgent::ClearGroupsCD() { AdMonitor::SetGlobalGroupShowSec(CLEARED_GROUP_SHOW_SEC); }

bool AdAgent::NeedTrapNativeInterstitial() const {
    const int totalDay = _dailyRecord.totalDay ? _dailyRecord.totalDay() : 0;
    if (totalDay < TRAP_MIN_TOTAL_DAY) return false;
    const int max = RmtCfg::inst().AdNativeItstDailyClickMax();
    const int today = _dailyRecord.nativeInterstitialTrapCnt ? _dailyRecord.nativeInterstitialTrapCnt() : 0;
    if (max == 0 || today >= max) return false;
    return eng::Random::Value() < TRAP_RATE;
}

void AdAgent::OnNativeInterstitialCatchOnce() {
    if (_dailyRecord.addNativeInterstitialTrapCnt) _dailyRecord.addNativeInterstitialTrapCnt();
    else eng::Log::Warning("@AdAgent->OnNativeInterstitialCatchOnce no daily record to count the trap in");
}

void AdAgent::ShowOnce4DailySave(const std::string& name) {
    const std::string key = fmt::format("AD_{0}_ONLY", name);
    eng::PlayerPrefs::SetInt(key, eng::PlayerPrefs::GetInt(key, 0) + 1);
}

int AdAgent::DailyShowCnt(const std::string& name) const {
    return eng::PlayerPrefs::GetInt(fmt::format("AD_{0}_ONLY", name), 0);
}
