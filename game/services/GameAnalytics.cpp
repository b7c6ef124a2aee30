/*
 * Builds the game's analytics events and passes them through Send to ThirdSDK. Ad events do more:
 * CollectAdData feeds usable revenue into two running sums, one that is reported and emptied at a
 * limit, and one that keeps growing and is compared with remote thresholds. Both sums and the
 * threshold index are saved after they change. LoadAdSavePaid must run before the first paid
 * event, since the checks write the values in memory over the saved ones.
 */
#include "game/services/GameAnalytics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AnalyticsParams.h"
#include "game/services/RmtCfg.h"
#include "game/services/ThirdSDK.h"

std::unique_ptr<GameAnalytics> GameAnalytics::_inst;

namespace {

// These names are the link to sums already on disk; under a changed name the count would start
// again from 0.
constexpr const char* kAccumulatePaidKey = "accumulate_paid";
constexpr const char* kThresholdPaidKey = "threshold_paid";
constexpr const char* kThresholdIndexKey = "threshold_index";

// Revenue that cannot be summed (a network reporting NaN or a refund) would spoil the saved
// sums for good.
bool IsRevenue(double value) {
    // One NaN added to a sum would make it NaN from then on, and every comparison with a limit
    // would be false. Zero is accepted.
    return std::isfinite(value) && value >= 0.0;
}

// The thresholds as the operators wrote them, or nothing when it is not an array of numbers.
std::optional<std::vector<double>> ParseThresholds(const std::string& text) {
    // With exceptions off, bad text gives a discarded value, which is tested next.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) return std::nullopt;
    std::vector<double> out;
    for (const auto& item : json) {
        // One item that is not a number rejects the whole list, since dropping it would shift
        // later thresholds onto other event names. An empty array is valid and has nothing to
        // reach.
        if (!item.is_number()) return std::nullopt;
        out.push_back(item.get<double>());
    }
    return out;
}

} // namespace

GameAnalytics& GameAnalytics::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&GameAnalytics::ResetInstance);
        _inst.reset(new GameAnalytics());
        // Runs once the instance is stored, so a nested call to inst would find it instead of
        // building a second one.
        _inst->InitCheckEvent();
    }
    return *_inst;
}

void GameAnalytics::ResetInstance() {
    _inst.reset();
}

void GameAnalytics::InitCheckEvent() {
    // The callback captures nothing and reads only a static list, so it stays usable after the
    // instance is reset.
    ThirdSDK::inst().SetFacebookCheckEventCallback([](const std::string& eventName) {
        return std::find(std::begin(CHECK_EVENTS), std::end(CHECK_EVENTS), eventName) !=
               std::end(CHECK_EVENTS);
    });
}

void GameAnalytics::Send(const std::string& eventName, const AnalyticsParams& params) {
    ThirdSDK::inst().SendAnalyticsEvent(eventName, params);
}

void GameAnalytics::SendGameStartEvent(int level) {
    // The explicit int64_t selects the 64-bit type of the value; a plain int would be stored, and
    // labelled, as int32.
    Send("game_start", {{"game_stage", int64_t{level}}});
}

void GameAnalytics::SendGameEndEvent(int level, int time, int rank) {
    Send("game_end", {{"game_stage", int64_t{level}}, {"game_time", int64_t{time}}, {"rank", int64_t{rank}}});
    // A win at one of these three levels sends a second event without parameters, after the
    // general one: level 5 with rank 1 adds "fb_game_end_5".
    if (rank == 1 && (level == 5 || level == 11 || level == 17))
        Send("fb_game_end_" + std::to_string(level), {});
}

void GameAnalytics::CollectAdData(const std::string& strEvent, const std::string& source,
                                  const std::string& unit, const std::string& reason, double loadSec,
                                  int64_t game, int64_t fcnt, int64_t ftotal, const std::string& scene,
                                  const std::string& group, int adType, int paidType, double paidValue) {
    AnalyticsParams params{{"source", source}, {"unit", unit}};
    // From here on a parameter is added only when it differs from its "not given" value: empty for
    // texts, -1 for loadSec, game and adType, 0 for the two counts and paidType. A loadSec of 0 is
    // therefore sent, while an fcnt of 0 is not.
    if (!reason.empty()) params.Add("reason", reason);
    if (loadSec != -1) params.Add("load_sec", loadSec);
    if (game != -1) params.Add("game_name", game);
    if (fcnt != 0) params.Add("fcnt", fcnt);
    if (ftotal != 0) params.Add("ftotal", ftotal);
    if (!scene.empty()) params.Add("scene", scene);
    if (!group.empty()) params.Add("group", group);
    if (adType != -1) params.Add("adType", int32_t{adType});
    if (paidType != 0) {
        // The value goes into the event as reported, even when it is unfit for the sums. With
        // paidType 0 it is neither sent nor counted.
        params.Add("paidType", int32_t{paidType}).Add("paidValue", paidValue);
        if (IsRevenue(paidValue)) {
            CheckSendAdAccumulatePaid(paidValue);
            CheckSendAdThresholdPaid(paidValue);
        } else {
            eng::Log::Warning(
                fmt::format("@GameAnalytics->CollectAdData \"{}\" from {} reports revenue {}; not "
                            "counted towards the sums",
                            strEvent, source, paidValue));
        }
    }
    // Comes after the revenue checks, so an event they trigger goes out ahead of the ad event that
    // caused it.
    Send(strEvent, params);
    eng::Log::Info(
        fmt::format("CollectAdInfo e : [{0}] source : [{1}] unit : [{2}] r : [{3}] loadSec : [{4}] "
                    "game : [{5}] fcnt : [{6}] ftotal : [{7}] scene : [{8}] group : [{9}]",
                    strEvent, source, unit, reason, loadSec, game, fcnt, ftotal, scene, group));
}

void GameAnalytics::CheckSendAdAccumulatePaid(double paidValue) {
    _prevAccumulatePaid += paidValue;
    // The whole sum is reported, including what lies above the limit, so it restarts from 0 with
    // no remainder to carry over.
    if (_prevAccumulatePaid >= ACCUMULATE_PAID_REPORT) {
        Send("Total_Ads_Revenue_001", {{"currency", "USD"}, {"value", _prevAccumulatePaid}});
        _prevAccumulatePaid = 0.0;
    }
    // Saved at every call, so revenue below the limit survives a restart. The sum is a double in
    // memory and is rounded to float here.
    eng::PlayerPrefs::SetFloat(kAccumulatePaidKey, static_cast<float>(_prevAccumulatePaid));
}

// Compares the total with one threshold, then adds the impression. With thresholds 0.5 and 1.0 and
// three impressions of 0.6, the totals compared are 0, 0.6 and 1.2: the first sends nothing, the
// second the name for index 0, the third the name for index 1. One call passes at most one
// threshold, even if the total is beyond several.
void GameAnalytics::CheckSendAdThresholdPaid(double paidValue) {
    const std::string text = RmtCfg::inst().AdsLTVThreshold();
    if (!text.empty()) {
        if (auto thresholds = ParseThresholds(text)) {
            const auto index = static_cast<size_t>(_thresholdIndex);
            // The total before this impression, so a threshold shows on the first impression past it.
            if (index < thresholds->size() && _prevThresholdPaid >= (*thresholds)[index]) {
                if (auto name = LTVEventName(_thresholdIndex); !name.empty()) Send(name, {});
                // Moves on even when the index has no name, and is saved at once so that a
                // threshold already passed is not reported again after a restart.
                ++_thresholdIndex;
                eng::PlayerPrefs::SetInt(kThresholdIndexKey, _thresholdIndex);
            }
        } else if (text != _badThreshold) {
            // Remembers the rejected text, so the same bad value warns once and not at every
            // impression.
            _badThreshold = text;
            eng::Log::Warning("@GameAnalytics remote \"AdsLTVThreshold\" is not a JSON array of numbers; the "
                              "lifetime-value check is skipped while the revenue total still grows");
        }
    }
    // Runs whatever the threshold text was, so the total is complete when a usable list arrives
    // later.
    _prevThresholdPaid += paidValue;
    eng::PlayerPrefs::SetFloat(kThresholdPaidKey, static_cast<float>(_prevThresholdPaid));
}

std::string GameAnalytics::LTVEventName(int index) {
    static constexpr const char* kNames[] = {"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent",
                                             "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent",
                                             "AdLTV_OneDay_Top10Percent"};
    // Five names cover indexes 0 to 4; any other index gives an empty string, which the caller
    // takes as nothing to send.
    return index >= 0 && index < static_cast<int>(std::size(kNames)) ? kNames[index] : "";
}

void GameAnalytics::CollectRateEvent(const std::string& open, int star, int gameName) {
    Send("RATE", {{"open", open}, {"star", int64_t{star}}, {"game_name", int64_t{gameName}}});
}

void GameAnalytics::CollectUIEvent(const std::string& type) {
    Send("UI_SHOW", {{"type", type}});
}

void GameAnalytics::SendFacebookDeepLinkUrl(const std::string& url) {
    Send("from_ad", {{"source", url}});
}

void GameAnalytics::SendTenjinDeepLinkUrl(const std::string& adNetwork, const std::string& campaignName) {
    Send("from_tenjin", {{"ad_network", adNetwork}, {"campaign_name", campaignName}});
}

// Restores the two sums and the index, replacing each unusable value with 0 and a warning. Each is
// judged alone, so one spoilt entry does not cost the others.
void GameAnalytics::LoadAdSavePaid() {
    auto loadSum = [](const char* key) {
        const double value = eng::PlayerPrefs::GetFloat(key, 0.0f);
        if (IsRevenue(value)) return value;
        eng::Log::Warning(
            fmt::format("@GameAnalytics saved \"{}\" {} is not a revenue sum; 0 used", key, value));
        return 0.0;
    };
    _prevAccumulatePaid = loadSum(kAccumulatePaidKey);
    _prevThresholdPaid = loadSum(kThresholdPaidKey);
    _thresholdIndex = eng::PlayerPrefs::GetInt(kThresholdIndexKey, 0);
    // A negative index would turn into a huge number when cast to size_t in the threshold check,
    // and no threshold would be reached again.
    if (_thresholdIndex < 0) {
        eng::Log::Warning(fmt::format("@GameAnalytics saved \"{}\" {} is negative; 0 used",
                                      kThresholdIndexKey, _thresholdIndex));
        _thresholdIndex = 0;
    }
}
