#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/AdNetwork.h"
#include "game/admediation/GoogleAdUnit.h"
#include "game/admediation/HeadlessAdPresenter.h"

namespace {

using nlohmann::json;

// Answers at once on the calling thread, so only the layer's own work is timed; the
// answer still reaches the unit through the dispatcher, as a network's would. The first
// `failures` units of each group fail, the next one fills.
class InstantAdNetwork final : public AdNetwork {
public:
    explicit InstantAdNetwork(int failures) : _failures(failures) {}
    void Init(const std::string&) override {}
    uint64_t Request(const std::string& unitKey, AD_TYPE, AnswerFn answer) override {
        const bool filled = unitKey.back() - '0' >= _failures;
        if (filled) _filled[_next] = AdCreative{.title = "bench"};
        answer({.filled = filled, .message = filled ? "" : "No fill"});
        return _next++;
    }
    std::optional<AdCreative> Take(uint64_t ticket) override {
        auto it = _filled.find(ticket);
        if (it == _filled.end()) return std::nullopt;
        auto ad = it->second;
        _filled.erase(it);
        return ad;
    }
    void Release(uint64_t ticket) override { _filled.erase(ticket); }

private:
    int _failures;
    uint64_t _next = 1;
    std::map<uint64_t, AdCreative> _filled;
};

void SetUpLayer(int failures) {
    eng::Log::SetStderrLevel(eng::LogLevel::Error);
    eng::ProcessReset::All();
    GoogleAdUnit::UseNetwork(std::make_shared<InstantAdNetwork>(failures));
    AdHooks hooks;
    hooks.presenter = std::make_shared<HeadlessAdPresenter>(HeadlessAdPresenter::Viewer{.closeAfterEndSec = 0});
    hooks.eventReporter = [](const std::string&, const std::string&, const std::string&, const std::string&, double,
                             int64_t, int64_t, int64_t, const std::string&, const std::string&, int, int, double) {};
    ADUtil::SetHooks(hooks);
}

void DrainAll() {
    while (eng::Dispatcher::Main().Pending() > 0) eng::Dispatcher::Main().Drain();
}

} // namespace

// Target: under 0.5 ms to deploy the shipped configuration (five placements, six groups,
// twelve units), which the game does once at start-up.
static void BM_DeployShippedAdCfg(benchmark::State& state) {
    SetUpLayer(0);
    std::ifstream in(std::string(KORVEL_ASSETS_DIR) + "/cfg/AdCfg.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string cfg = text.str();
    for (auto _ : state) {
        state.PauseTiming();
        // Placements register once per run; start each round from none.
        ADSceneBase::ResetInstance();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ADCenter::Deploy(cfg, "cfg/AdCfg"));
    }
    eng::ProcessReset::All();
}
BENCHMARK(BM_DeployShippedAdCfg)->Unit(benchmark::kMicrosecond);

// Target: under 50 µs for a load and show of a placement of three groups of three units,
// with the first unit of each group filling (0) or the third, after two errors each (2).
// One round: load, the answers through the dispatcher, show, the viewer's close, the
// placement's callback.
static void BM_LoadAndShowCycle(benchmark::State& state) {
    const int failures = static_cast<int>(state.range(0));
    SetUpLayer(failures);
    json units = json::array(), groups = json::array(), refs = json::array();
    for (int g = 0; g < 3; ++g) {
        json list = json::array();
        for (int u = 0; u < 3; ++u) {
            const std::string code = "u" + std::to_string(g) + std::to_string(u);
            units.push_back({{"code", code}, {"unit", code}, {"platform", "admob"}, {"format", "interstitial"}});
            list.push_back({{"unit", code}});
        }
        groups.push_back({{"code", "g" + std::to_string(g)}, {"units", list}});
        refs.push_back({{"group", "g" + std::to_string(g)}});
    }
    ADCenter::Deploy(json{{"units", units}, {"groups", groups}, {"scenes", {{{"code", "scn"}, {"groups", refs}}}}}.dump());
    float clock = 1;
    int closes = 0;
    for (auto _ : state) {
        ADCenter::Update(clock);
        ADCenter::Load("scn");
        DrainAll();
        ADCenter::Show("scn", [&closes] { ++closes; });
        ADCenter::Update(clock += 1);
        DrainAll();
    }
    if (closes != static_cast<int>(state.iterations())) state.SkipWithError("a show did not close");
    eng::ProcessReset::All();
}
BENCHMARK(BM_LoadAndShowCycle)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
