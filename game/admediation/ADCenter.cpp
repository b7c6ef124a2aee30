/*
 * Holds the deployed ad configuration for the process and passes calls by placement name to the
 * registered scenes. Deploy has to come first: it reads the configuration, settles the values that
 * depend on country and platform, then fills the unit, group and scene registries. Load, Show and
 * the banner calls look the scene up each time and do nothing for an unknown name. The
 * subscription table and the video flag share the same State, which ResetInstance replaces as a
 * whole.
 */
#include "game/admediation/ADCenter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADGroup.h"
#include "game/admediation/ADUnitBase.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/AdCfgReader.h"
#include "game/admediation/AdPresenter.h"
#include "game/admediation/AdReqCenter.h"
#include "game/admediation/GoogleAdUnit.h"

namespace {

struct State {
    std::string cfgText;
    AdCfg cfg;
    std::map<std::string, AdUnitRawData> dictUnitCfg;
    std::map<std::string, std::vector<std::string>> subscriptions;
    bool videoAvaiable = false;
};

// The state is created on first use, and the second static registers the reset function just once,
// at that same moment.
State& Current() {
    static State state;
    static const bool registered = (eng::ProcessReset::Register(&ADCenter::ResetInstance), true);
    (void)registered;
    return state;
}

// Folds the entry for this country into the scene: its interval and groups replace the defaults,
// and a scene with no matching entry keeps them. The country list is then emptied, so later code
// sees only the settled values.
void ApplyCountry(AdCfg& cfg, const std::string& country) {
    for (auto& scene : cfg.scenes) {
        auto it = std::find_if(scene.countries.begin(), scene.countries.end(),
                               [&](const AdSceneInfo::Country& c) { return c.code == country; });
        if (it != scene.countries.end()) {
            scene.interval = it->interval;
            scene.groups = it->groups;
        }
        scene.countries.clear();
    }
}

// Only the GOOGLE channel has an adapter in this build, for banners, interstitials and
// rewarded videos; the groups pass over every other unit.
std::shared_ptr<ADUnitBase> BuildUnit(const AdUnitRawData& cfg) {
    auto channel = AdChannelFromPlatform(cfg.platform);
    auto type = AdTypeFromFormat(cfg.format);
    if (channel == AD_CHANNEL::GOOGLE &&
        (type == AD_TYPE::BANNER || type == AD_TYPE::INTERSTITIAL || type == AD_TYPE::VIDEO))
        return std::make_shared<GoogleAdUnit>(cfg);
    eng::Log::Info("@ADCenter unit \"" + cfg.code + "\" (" + cfg.platform + " " + cfg.format +
                   ") has no adapter in this build; its groups pass over it");
    return nullptr;
}

} // namespace

// Reading comes before any change, so a configuration that cannot be read returns false and leaves
// the earlier one in force.
bool ADCenter::Deploy(const std::string& cfgJson, const std::string& where) {
    auto& state = Current();
    AdCfgReader reader(where);
    auto cfg = reader.Read(cfgJson);
    if (!cfg) {
        eng::Log::Error("@ADCenter->Deploy " + where + " cannot be read; nothing deployed");
        return false;
    }
    ApplyCountry(*cfg, ADUtil::CountryCode());
    ADUtil::SetUnitLoadOvertimeSec(cfg->unitStandLoadSec);
    // A reqcd of 0 counts as not set for Facebook units; any other value is kept. This has to run
    // before the units are copied into dictUnitCfg and built, so that both see the same number.
    for (auto& unit : cfg->units)
        if (unit.platform == AdChannelName(AD_CHANNEL::FACEBOOK) && unit.reqcd == 0)
            unit.reqcd = ADUtil::FACEBOOK_ERROR_REQ_CD;
    GoogleAdUnit::InitSdk(cfg->admobApp);

    state.dictUnitCfg.clear();
    // If a code appears twice, the later unit wins in this map. Units without an adapter are
    // stored as well, so FindUnitCfg can know a unit that was never built.
    for (auto& unit : cfg->units) state.dictUnitCfg[unit.code] = unit;
    ADUnitBase::ClearRegistry();
    AdReqCenter::inst().ClearPending();
    for (auto& unit : cfg->units)
        if (auto built = BuildUnit(unit)) ADUnitBase::Register(std::move(built));
    ADGroup::ClearRegistry();
    for (auto& group : cfg->groups) ADGroup::Register(ADGroup::Build(group));
    for (auto& scene : cfg->scenes)
        if (!ADSceneBase::Register(std::make_shared<ADSceneBase>(scene)))
            eng::Log::Warning("@ADCenter->Deploy placement \"" + scene.code +
                              "\" is registered already; it keeps its first configuration");
    eng::Log::Info("@ADCenter deployed " + where + ": " + std::to_string(cfg->scenes.size()) + " placements, " +
                   std::to_string(cfg->groups.size()) + " groups, " + std::to_string(ADUnitBase::Registry().size()) +
                   " of " + std::to_string(cfg->units.size()) + " units built");
    state.cfgText = cfgJson;
    // Moved only now, because the loops and the log line above still read from cfg.
    state.cfg = std::move(*cfg);
    CheckVideoState();
    return true;
}

const std::string& ADCenter::CfgText() { return Current().cfgText; }

const AdCfg& ADCenter::Cfg() { return Current().cfg; }

// The pointer leads into the stored map, so it must not be kept across a Deploy or a reset. Null
// means the code is unknown.
const AdUnitRawData* ADCenter::FindUnitCfg(const std::string& code) {
    auto& units = Current().dictUnitCfg;
    auto it = units.find(code);
    return it == units.end() ? nullptr : &it->second;
}

void ADCenter::Load(const std::string& sceneName) {
    if (auto scene = ADSceneBase::Find(sceneName)) scene->Load();
}

bool ADCenter::IsAvaiable(const std::string& sceneName) {
    auto scene = ADSceneBase::Find(sceneName);
    return scene && scene->IsAvaiable();
}

// For an unknown placement the callback is dropped without being called; the video overload does
// the same.
void ADCenter::Show(const std::string& sceneName, ADSceneBase::InterstitialClose calleeClose) {
    if (auto scene = ADSceneBase::Find(sceneName)) scene->Show(std::move(calleeClose));
}

void ADCenter::Show(const std::string& sceneName, ADSceneBase::VideoClose calleeVideoClose) {
    if (auto scene = ADSceneBase::Find(sceneName)) scene->Show(std::move(calleeVideoClose));
}

void ADCenter::ShowBanner(const std::string& sceneName) {
    if (auto scene = ADSceneBase::Find(sceneName)) scene->ShowBanner();
}

void ADCenter::HideBanner(const std::string& sceneName) {
    if (auto scene = ADSceneBase::Find(sceneName)) scene->HideBanner();
}

// The clock is set before the presenter ticks, so code that reads it through ADUtil during the
// tick sees this frame's time.
void ADCenter::Update(float realtimeSinceStartup) {
    ADUtil::SetRealtimeSinceStartup(realtimeSinceStartup);
    if (auto& presenter = ADUtil::Hooks().presenter) presenter->Tick(realtimeSinceStartup);
}

// A pair is stored once however often it is subscribed, so a single Unsubscribe removes it.
void ADCenter::Subscribe(const std::string& unitCode, const std::string& groupCode) {
    auto& groups = Current().subscriptions[unitCode];
    if (std::find(groups.begin(), groups.end(), groupCode) == groups.end()) groups.push_back(groupCode);
}

void ADCenter::Unsubscribe(const std::string& unitCode, const std::string& groupCode) {
    auto& subscriptions = Current().subscriptions;
    auto it = subscriptions.find(unitCode);
    if (it == subscriptions.end()) return;
    std::erase(it->second, groupCode);
    // A unit with no groups left loses its entry, so the map does not collect empty lists.
    if (it->second.empty()) subscriptions.erase(it);
}

// Uses find because operator[] would add an empty entry for every unit asked about.
bool ADCenter::IsSubscribed(const std::string& unitCode, const std::string& groupCode) {
    auto& subscriptions = Current().subscriptions;
    auto it = subscriptions.find(unitCode);
    return it != subscriptions.end() && std::find(it->second.begin(), it->second.end(), groupCode) != it->second.end();
}

// Reports changes only: the hook runs when the first video becomes available or the last one stops
// being so, not when a second one loads.
void ADCenter::CheckVideoState() {
    bool avaiable = false;
    for (auto& [code, unit] : ADUnitBase::Registry())
        avaiable = avaiable || (unit->Type() == AD_TYPE::VIDEO && unit->IsAvailable());
    auto& state = Current();
    if (avaiable == state.videoAvaiable) return;
    // Stored before the hook runs, so a call back into CheckVideoState from there finds no change
    // and does not repeat the report.
    state.videoAvaiable = avaiable;
    if (auto& hook = ADUtil::Hooks().videoStateChange) hook(avaiable);
}

void ADCenter::ResetInstance() { Current() = State(); }
