/*
 * Keeps the daily record in memory and in the preferences, and rolls it over on the first Init of
 * a new day. Init loads the stored JSON; if it is already today's, nothing more happens, otherwise
 * the counters are reset, the record is saved and a login event is sent. The longest run of
 * consecutive days is kept under a key of its own, so it outlives a broken run.
 */
#include "game/app/DailyDataModel.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonText.h"
#include "game/app/ModelEvents.h"
#include "game/app/TimeTool.h"

std::unique_ptr<DailyDataModel> DailyDataModel::_inst;

namespace {

// Ties a JSON member name to the int it fills, so that FromJson can read and check these members
// in one loop.
struct IntField {
    const char* name;
    int DailyData::*field;
};

// A new int member needs an entry here and a line in ToJson, or it will not survive a restart.
// isShowedScoreAuto is a bool and is read separately.
constexpr IntField kIntFields[] = {
    {"dayOfYear", &DailyData::dayOfYear},
    {"dailyVideo", &DailyData::dailyVideo},
    {"consecutiveDay", &DailyData::consecutiveDay},
    {"totalDay", &DailyData::totalDay},
    {"inGameWatchVideoCnt", &DailyData::inGameWatchVideoCnt},
    {"adNativeInterstitialTrapCnt", &DailyData::adNativeInterstitialTrapCnt},
    {"fbNativeAdTrapCnt", &DailyData::fbNativeAdTrapCnt},
    {"rouletteCoinNotWatchAd", &DailyData::rouletteCoinNotWatchAd},
};

} // namespace

DailyDataModel& DailyDataModel::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&DailyDataModel::ResetInstance);
        _inst.reset(new DailyDataModel());
    }
    return *_inst;
}

void DailyDataModel::ResetInstance() { _inst.reset(); }

int DailyDataModel::Today() { return TimeTool::GetDatetimeFromUtcsecond(TimeTool::GetUtcSecond()).dayOfYear; }

void DailyDataModel::Init() {
    const int today = Today();
    // Clears what an earlier call left, so the outcome depends on the store alone.
    _data.reset();
    if (eng::PlayerPrefs::HasKey(PREFS_KEY_DAILY_DATA)) {
        const std::string text = eng::PlayerPrefs::GetString(PREFS_KEY_DAILY_DATA);
        std::string why;
        _data = FromJson(text, why);
        // The text stays in the store until the new record below replaces it.
        if (!_data)
            eng::Log::Warning(std::string("@DailyDataModel->Init saved \"") + PREFS_KEY_DAILY_DATA + "\" \"" + text +
                              "\" is not a daily record (" + why + "); starting a new one as on a first launch");
        else if (_data->dayOfYear == today)
            return;
    }
    if (!_data) {
        _data = DailyData{};
        // With the day set to today, NewDay sees a difference of 0 and leaves the run at 1, while
        // totalDay goes from 0 to 1.
        _data->consecutiveDay = 1;
        _data->dayOfYear = today;
    }
    NewDay(today);
    // Saved before the event goes out, so the store already holds the new day when listeners run.
    SaveDailyData();
    DailyLogin();
}

void DailyDataModel::NewDay(int today) {
    auto& d = *_data;
    // Across the turn of the year the difference is negative and the run is left as it is.
    const int days = today - d.dayOfYear;
    // From day 100 with a run of 4, day 101 makes it 5, but day 103 makes it 0. The day of return
    // therefore counts as 0 and the day after it as 1.
    if (days >= 2) d.consecutiveDay = 0;
    else if (days == 1) d.consecutiveDay += 1;
    d.totalDay += 1;
    d.dayOfYear = today;
    d.dailyVideo = DAILY_VIDEO;
    d.isShowedScoreAuto = false;
    d.inGameWatchVideoCnt = 0;
    d.adNativeInterstitialTrapCnt = 0;
    d.fbNativeAdTrapCnt = 0;
    d.rouletteCoinNotWatchAd = 0;
}

// Sends the run's length only when it beats the stored record. With a record of 5, a new run sends
// the plain event until it reaches 6, which is then stored and sent.
void DailyDataModel::DailyLogin() {
    const int consecutive = _data ? _data->consecutiveDay : 0;
    if (consecutive > eng::PlayerPrefs::GetInt(PREFS_KEY_CONSECUTIVE_DAY, 0)) {
        eng::PlayerPrefs::SetInt(PREFS_KEY_CONSECUTIVE_DAY, consecutive);
        SendEvent(DailyEvent::DAILY_LOGIN, consecutive);
    } else {
        SendEvent(DailyEvent::DAILY_LOGIN);
    }
}

void DailyDataModel::SaveDailyData() {
    // Does nothing until there is a record, so an empty model cannot overwrite the stored one.
    if (_data) eng::PlayerPrefs::SetString(PREFS_KEY_DAILY_DATA, ToJson(*_data));
}

void DailyDataModel::OnNativeInterstitialDailyTrap() {
    if (!_data) _data = DailyData{};
    _data->adNativeInterstitialTrapCnt += 1;
    // Saved at once, so the count survives a restart on the same day.
    SaveDailyData();
}

std::string DailyDataModel::ToJson(const DailyData& data) {
    // Members in the record's order.
    nlohmann::ordered_json j;
    j["dayOfYear"] = data.dayOfYear;
    j["dailyVideo"] = data.dailyVideo;
    j["consecutiveDay"] = data.consecutiveDay;
    j["totalDay"] = data.totalDay;
    j["isShowedScoreAuto"] = data.isShowedScoreAuto;
    j["inGameWatchVideoCnt"] = data.inGameWatchVideoCnt;
    j["adNativeInterstitialTrapCnt"] = data.adNativeInterstitialTrapCnt;
    j["fbNativeAdTrapCnt"] = data.fbNativeAdTrapCnt;
    j["rouletteCoinNotWatchAd"] = data.rouletteCoinNotWatchAd;
    return j.dump();
}

// Returns either a whole record or nothing, with the reason in why. One member of the wrong type
// rejects everything, and Init then starts a new record.
std::optional<DailyData> DailyDataModel::FromJson(const std::string& text, std::string& why) {
    auto j = eng::JsonText::Parse(text, &why);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    DailyData data;
    for (const auto& f : kIntFields) {
        auto it = j->find(f.name);
        // A missing member keeps its default, so a record saved before that member existed still
        // loads; unknown members are ignored.
        if (it == j->end()) continue;
        std::string fieldWhy;
        auto value = eng::JsonNumber::ToInt(*it, &fieldWhy);
        if (!value) {
            // Names the member at fault, since Init puts this reason in its warning.
            why = std::string("member \"") + f.name + "\": " + (fieldWhy.empty() ? "not an integer" : fieldWhy);
            return std::nullopt;
        }
        data.*f.field = *value;
    }
    if (auto it = j->find("isShowedScoreAuto"); it != j->end()) {
        if (!it->is_boolean()) {
            why = "member \"isShowedScoreAuto\": not true or false";
            return std::nullopt;
        }
        data.isShowedScoreAuto = it->get<bool>();
    }
    return data;
}
