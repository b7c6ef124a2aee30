#pragma once
// The country-dependent defaults: "cfg/DiffData" read once at start-up and turned into
// switches for this device's country, fixed for the rest of the process. A missing or bad
// file is logged and leaves every switch off.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/DiffData.h"

class DiffConfig {
public:
    static constexpr const char* DIFF_DATA_PATH = "cfg/DiffData";

    static void Init();
    static void ResetInstance();

    // A problem of the file: key (empty for the whole file) and reason.
    using Problem = std::pair<std::string, std::string>;
    // The record in `text`; every problem is added to `problems`. Nothing when the text is
    // not a JSON object; a bad value keeps its default.
    static std::optional<DiffData> ReadDiffData(const std::string& text, std::vector<Problem>& problems);
    // What `korvel --check-data` reports of the shipped file.
    static std::vector<Problem> Check();

    // Empty list: false. "ALL" first: true unless the country is listed. Otherwise: listed.
    static bool IsCountryInCountryList(const std::string& country,
                                       const std::vector<std::string>& lstCountry);

    static inline bool needResetInsertCdAfterWatchFinishVideo = false;
    static inline bool showCompleteEffect = false;
    static inline bool recommendGame = false;
    static inline bool dontShowInsertAdToNewbie = false;
    static inline int newbieLevelCount = 0;
    static inline bool showAwakeInsert = false;
    static inline bool useFinishAdB = false;
    static inline bool loginClearAdCd = false;
    static inline int freeTipCount = 0;
    static inline bool noNetworkPlayGame = false;
    static inline bool IgnoreInsetAdFirstEnter = false;

    // The country is in showResetInsertCountry and it is at least `startShowResetInsertDay`
    // calendar days since the first launch, counting that day as 1.
    static bool showResetInsert();

private:
    static inline bool _showResetInsert = false;
    static inline int _startShowResertInsertDay = 0;
    static inline uint32_t _firstAwakeTime = 0;
};
