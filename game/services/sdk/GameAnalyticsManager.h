#pragma once
// The game-analytics adapter of this build: inert, it drops every event. It keeps the
// progression text that service would be given: "level005" for "game_stage" 5.
#include <cstdint>
#include <string>

#include "game/services/sdk/ThirdSdkAdapter.h"

class GameAnalyticsManager final : public ThirdSdkAdapter {
public:
    // "level{0:000}" of the event's "game_stage"; empty when it is missing or not 0 to 999.
    static std::string GetProgressionParam(const AnalyticsParams& dicParam);
    // The value of `key` when it is an integer of 64 or 32 bits; -1 otherwise.
    static int64_t GetEventParamValue(const AnalyticsParams& dicParam, const std::string& key);
};
