#include "game/services/ADTrader.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADCenter.h"
#include "game/services/RmtCfgDef.h"

std::unique_ptr<ADTrader> ADTrader::_inst;

ADTrader& ADTrader::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&ADTrader::ResetInstance);
        _inst.reset(new ADTrader());
    }
    return *_inst;
}

void ADTrader::ResetInstance() { _inst.reset(); }

void ADTrader::Deploy(const std::string& cfgJson, const std::string& where) {
    bool deployed = ADCenter::Deploy(cfgJson, where);
    if (!deployed) {
        // The operators' text is broken; the shipped one still earns.
        const std::string shipped = RmtCfgDef::ReadAdDefaultCfg();
        eng::Log::Warning("@ADTrader->Deploy the remote ad configuration cannot be read; deploying " +
                          std::string(RmtCfgDef::AD_CFG_PATH) + " instead");
        deployed = !shipped.empty() && shipped != cfgJson && ADCenter::Deploy(shipped, RmtCfgDef::AD_CFG_PATH);
    }
    if (!deployed) {
        eng::Log::Error("@ADTrader->Deploy no ad configuration could be deployed; no ad will show");
        return;
    }
    _strCacheTest = ADCenter::CfgText();
    _cfgAd = ADCenter::Cfg();
    hasInit = true;
}

void ADTrader::DeployAsync(const std::string& cfgJson) { Deploy(cfgJson); }

void ADTrader::Load(const std::string& sceneName) { ADCenter::Load(sceneName); }

bool ADTrader::IsAvaiable(const std::string& sceneName) const { return ADCenter::IsAvaiable(sceneName); }

void ADTrader::Show(const std::string& sceneName, std::function<void()> calleeClose) {
    ADCenter::Show(sceneName, ADSceneBase::InterstitialClose(std::move(calleeClose)));
}

void ADTrader::Show(const std::string& sceneName, std::function<void(bool)> calleeVideoClose) {
    ADCenter::Show(sceneName, ADSceneBase::VideoClose(std::move(calleeVideoClose)));
}

void ADTrader::Show(const std::string& sceneName) { Show(sceneName, std::function<void()>([] {})); }

void ADTrader::ShowBanner(const std::string& sceneName) { ADCenter::ShowBanner(sceneName); }

void ADTrader::HideBanner(const std::string& sceneName) { ADCenter::HideBanner(sceneName); }

void ADTrader::ShowNative(const std::string& sceneName) {
    eng::Log::Info("@ADTrader->ShowNative \"" + sceneName + "\": native ads have no adapter in this build");
}
