#include "AdLayerFixture.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/GoogleAdUnit.h"

using nlohmann::json;

namespace test {

void AdLayerFixture::SetUp() {
    eng::ProcessReset::All();
    reports.clear();
    counts.clear();
    videoStates.clear();
    network = std::make_shared<ScriptedAdNetwork>();
    GoogleAdUnit::UseNetwork(network);
    ADUtil::SetHooks(Hooks());
}

void AdLayerFixture::TearDown() { eng::ProcessReset::All(); }

AdHooks AdLayerFixture::Hooks() {
    AdHooks hooks;
    hooks.eventReporter = [this](const std::string& strEvent, const std::string& source, const std::string& unit,
                                 const std::string& reason, double loadSec, int64_t game, int64_t fcnt, int64_t ftotal,
                                 const std::string& scene, const std::string& group, int adType, int paidType,
                                 double paidValue) {
        reports.push_back(
            {strEvent, source, unit, reason, loadSec, game, fcnt, ftotal, scene, group, adType, paidType, paidValue});
    };
    hooks.dailyShowSave = [this](const std::string& name) { ++counts[name]; };
    hooks.dailyShowCount = [this](const std::string& name) { return counts[name]; };
    hooks.videoStateChange = [this](bool avaiable) { videoStates.push_back(avaiable); };
    hooks.lastGame = [] { return int64_t{0}; };
    hooks.presenter = network;
    return hooks;
}

void AdLayerFixture::Deploy(const json& doc) { ASSERT_TRUE(ADCenter::Deploy(doc.dump(), "test")); }

void AdLayerFixture::At(float seconds) {
    ADCenter::Update(seconds);
    Pump();
}

void AdLayerFixture::Pump() {
    // What a delivery posts waits a frame, as in the game: a few frames settle it.
    for (int frame = 0; frame < 10 && eng::Dispatcher::Main().Pending() > 0; ++frame) eng::Dispatcher::Main().Drain();
}

std::vector<AdLayerFixture::Report> AdLayerFixture::Reports(const std::string& event) const {
    std::vector<Report> out;
    for (auto& r : reports)
        if (r.event == event) out.push_back(r);
    return out;
}

json AdLayerFixture::Unit(const std::string& code, const std::string& format, int weight, float reqcd,
                          const std::string& platform) {
    return {{"code", code}, {"unit", code}, {"platform", platform}, {"format", format}, {"reqcd", reqcd}, {"weight", weight}};
}

json AdLayerFixture::Group(const std::string& code, const std::vector<std::string>& units, int cooldown) {
    json list = json::array();
    for (auto& u : units) list.push_back({{"unit", u}, {"weight", 0}});
    return {{"code", code}, {"policy", 0}, {"limits", 0}, {"cooldown", cooldown}, {"units", list}};
}

json AdLayerFixture::Ref(const std::string& group, int policy, int weight) {
    return {{"group", group}, {"policy", policy}, {"weight", weight}};
}

json AdLayerFixture::Scene(const std::string& code, const std::vector<json>& refs) {
    return {{"code", code}, {"subType", ""}, {"interval", 0}, {"groups", refs}};
}

json AdLayerFixture::Doc(const std::vector<json>& units, const std::vector<json>& groups, const std::vector<json>& scenes) {
    return {{"admobApp", "test-app"}, {"units", units}, {"groups", groups}, {"scenes", scenes}};
}

} // namespace test
