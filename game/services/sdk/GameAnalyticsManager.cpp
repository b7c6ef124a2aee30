/*
 * Reads integer event parameters and builds the progression text from the stage number.
 */
#include "game/services/sdk/GameAnalyticsManager.h"

#include <fmt/format.h>

int64_t GameAnalyticsManager::GetEventParamValue(const AnalyticsParams& dicParam, const std::string& key) {
    const auto* value = dicParam.Find(key);
    if (!value) return -1;
    if (const auto* wide = std::get_if<int64_t>(value)) return *wide;
    if (const auto* narrow = std::get_if<int32_t>(value)) return *narrow;
    return -1;
}

std::string GameAnalyticsManager::GetProgressionParam(const AnalyticsParams& dicParam) {
    const int64_t stage = GetEventParamValue(dicParam, "game_stage");
    // This also catches the -1 of a missing stage. The upper limit keeps the text at three digits,
    // with 999 giving "level999".
    if (stage < 0 || stage >= 1000) return {};
    return fmt::format("level{:03}", stage);
}
