/*
 * Turns the shipped country table into static switches. ReadDiffData parses the text and collects
 * problems without logging them, so Check can return them while Init logs them. Init clears the
 * old state, reads the table, takes the device's country and first launch time, and resolves each
 * country list to a bool through IsCountryInCountryList. showResetInsert is worked out at each
 * call instead, since its answer changes with the day.
 */
#include "game/services/DiffConfig.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/app/AssetManager.h"
#include "game/app/TimeTool.h"
#include "game/services/SettingsReader.h"
#include "game/services/ThirdSDK.h"

namespace {

constexpr const char* kAllCountries = "ALL";

using CountryList = std::vector<std::string> DiffData::*;
// Ties each JSON key to its member, so reading and checking walk the same rows. A new list in
// DiffData needs a row here to be read at all, and a line in Init to become a switch.
constexpr std::pair<const char*, CountryList> kCountryLists[] = {
    {"resetInsertCdAfterWatchFinishVideoCountry", &DiffData::resetInsertCdAfterWatchFinishVideoCountry},
    {"recommendGameCountry", &DiffData::recommendGameCountry},
    {"dontShowInsertAdToNewbieCountry", &DiffData::dontShowInsertAdToNewbieCountry},
    {"showResetInsertCountry", &DiffData::showResetInsertCountry},
    {"showAwakeInsertCountry", &DiffData::showAwakeInsertCountry},
    {"useFinishAdB", &DiffData::useFinishAdB},
    {"loginClearAdCdCountry", &DiffData::loginClearAdCdCountry},
};

// A country list entry the device's country code can match: two capital letters, or "ALL" first.
bool IsCountryEntry(const std::string& entry, size_t index) {
    // "ALL" is valid only in front, because IsCountryInCountryList looks for it nowhere else. In
    // "CN", "ALL" the second entry is reported.
    if (entry == kAllCountries) return index == 0;
    // The size is tested first, so both characters exist. The casts are needed because isupper is
    // undefined for a negative char.
    return entry.size() == 2 && std::isupper(static_cast<unsigned char>(entry[0])) &&
           std::isupper(static_cast<unsigned char>(entry[1]));
}

} // namespace

std::optional<DiffData> DiffConfig::ReadDiffData(const std::string& text, std::vector<Problem>& problems) {
    // A number no double holds is read as a value of the wrong type for its key alone.
    std::string error;
    auto parsed = eng::JsonText::Parse(text, &error);
    // A parse error and a root that is not an object are the two cases that give no record. Both
    // are filed under an empty key, meaning the whole file.
    if (!parsed) {
        problems.emplace_back("", "not valid JSON at " + error);
        return std::nullopt;
    }
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) {
        problems.emplace_back("", "expected a JSON object, found " + SettingsReader::TypeName(json));
        return std::nullopt;
    }
    DiffData d;
    auto report = [&](const std::string& key, const std::string& reason) {
        problems.emplace_back(key, reason);
    };
    SettingsReader reader(json, report);
    // The record starts with its defaults, and the callback gathers the reader's complaints in the
    // same list as the checks below.
    for (const auto& [key, list] : kCountryLists) reader.StringList(key, d.*list);
    reader.Bool("showCompleteEffect", d.showCompleteEffect)
        .Int("newbieLevelCount", d.newbieLevelCount)
        .Int("startShowResetInsertDay", d.startShowResetInsertDay)
        .Int("freeTipCount", d.freeTipCount)
        .Bool("noNetworkPlayGame", d.noNetworkPlayGame)
        .ReportUnknown();
    // Reporting does not change the record: a bad entry stays in its list. Items are numbered from
    // 0, so for "CN", "us" the message names item 1.
    for (const auto& [key, list] : kCountryLists)
        for (size_t i = 0; i < (d.*list).size(); ++i)
            if (!IsCountryEntry((d.*list)[i], i))
                report(key, "item " + std::to_string(i) + " \"" + (d.*list)[i] +
                                "\" is not a two-letter capital country code (or \"ALL\" first); it matches "
                                "no device");
    return d;
}

// Runs the same reader as Init but drops the record and touches none of the switches, so it can be
// called without Init.
std::vector<DiffConfig::Problem> DiffConfig::Check() {
    std::vector<Problem> problems;
    auto text = eng::Resources::LoadText(DIFF_DATA_PATH);
    if (!text)
        problems.emplace_back("", "the country table is missing");
    else
        ReadDiffData(*text, problems);
    return problems;
}

bool DiffConfig::IsCountryInCountryList(const std::string& country,
                                        const std::vector<std::string>& lstCountry) {
    // Also guards the call to front below, which an empty vector does not allow.
    if (lstCountry.empty()) return false;
    const bool listed = std::find(lstCountry.begin(), lstCountry.end(), country) != lstCountry.end();
    // "ALL" in front turns the list into exceptions. For "ALL", "CN" the country "CN" gives false
    // and "US" true; for "CN", "US" both give true and "KR" false.
    return lstCountry.front() == kAllCountries ? !listed : listed;
}

void DiffConfig::Init() {
    eng::ProcessReset::Register(&DiffConfig::ResetInstance);
    // Clearing first means that the early return below leaves the switches off, even when an
    // earlier Init had turned some on.
    ResetInstance();
    std::vector<Problem> problems;
    std::optional<DiffData> data;
    // A missing asset adds no problem and leaves data unset, so only the general error further
    // down is logged for it.
    if (auto asset = AssetManager::Load<eng::TextAsset>(DIFF_DATA_PATH))
        data = ReadDiffData(asset->text, problems);
    for (const auto& [key, reason] : problems)
        eng::Log::Error(std::string("@DiffConfig ") + DIFF_DATA_PATH +
                        (key.empty() ? "" : " key \"" + key + "\"") + ": " + reason);
    if (!data) {
        eng::Log::Error(std::string("@DiffConfig every country switch is off: ") + DIFF_DATA_PATH +
                        " could not be read");
        return;
    }

    // With an empty country code, a list of plain codes stays off, but one that starts with "ALL"
    // comes on, because the device is not among its exceptions.
    const std::string country = ThirdSDK::inst().GetCurCountryCode();
    const std::string stored = eng::PlayerPrefs::GetString("FirstAwakeTime");
    const auto firstAwake = TimeTool::ParseUtcSecond(stored);
    // HasKey separates a first launch, where nothing is stored and no warning is due, from a
    // stored value that does not parse.
    if (!firstAwake && eng::PlayerPrefs::HasKey("FirstAwakeTime"))
        eng::Log::Warning("@DiffConfig saved \"FirstAwakeTime\" \"" + stored +
                          "\" is not UTC seconds; the first launch counts as today");
    // The fallback to the present time lives only in memory; the saved value is not changed here.
    _firstAwakeTime = firstAwake.value_or(TimeTool::GetUtcSecond());

    needResetInsertCdAfterWatchFinishVideo =
        IsCountryInCountryList(country, data->resetInsertCdAfterWatchFinishVideoCountry);
    showCompleteEffect = data->showCompleteEffect;
    recommendGame = IsCountryInCountryList(country, data->recommendGameCountry);
    dontShowInsertAdToNewbie = IsCountryInCountryList(country, data->dontShowInsertAdToNewbieCountry);
    newbieLevelCount = data->newbieLevelCount;
    _showResetInsert = IsCountryInCountryList(country, data->showResetInsertCountry);
    _startShowResertInsertDay = data->startShowResetInsertDay;
    showAwakeInsert = IsCountryInCountryList(country, data->showAwakeInsertCountry);
    useFinishAdB = IsCountryInCountryList(country, data->useFinishAdB);
    loginClearAdCd = IsCountryInCountryList(country, data->loginClearAdCdCountry);
    freeTipCount = data->freeTipCount;
    noNetworkPlayGame = data->noNetworkPlayGame;
    IgnoreInsetAdFirstEnter = false;
}

bool DiffConfig::showResetInsert() {
    if (!_showResetInsert) return false;
    const int days = TimeTool::GetTimeSpanDays(TimeTool::GetDatetimeFromUtcsecond(_firstAwakeTime),
                                               TimeTool::GetDatetimeFromUtcsecond(TimeTool::GetUtcSecond()));
    // The launch day counts as day 1. With a start day of 3, the launch day gives 0 + 1 and stays
    // false; two days later 2 + 1 reaches 3 and it turns true. A start day of 1 or less holds from
    // the launch day on.
    return days + 1 >= _startShowResertInsertDay;
}

// Restores the same values as the initialisers in the class. A switch added there must be added
// here too, or it would keep its value through a reset.
void DiffConfig::ResetInstance() {
    needResetInsertCdAfterWatchFinishVideo = showCompleteEffect = recommendGame = dontShowInsertAdToNewbie =
        false;
    showAwakeInsert = useFinishAdB = loginClearAdCd = noNetworkPlayGame = IgnoreInsetAdFirstEnter = false;
    newbieLevelCount = freeTipCount = 0;
    _showResetInsert = false;
    _startShowResertInsertDay = 0;
    _firstAwakeTime = 0;
}
