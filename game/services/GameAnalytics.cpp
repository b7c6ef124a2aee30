#include "game/services/GameAnalytics.h"

#include <cstdint>

#include "engine/core/ProcessReset.h"
#include "game/services/AnalyticsSink.h"

std::unique_ptr<GameAnalytics> GameAnalytics::_inst;

GameAnalytics& GameAnalytics::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&GameAnalytics::ResetInstance);
        _inst.reset(new GameAnalytics());
    }
    return *_inst;
}

void GameAnalytics::ResetInstance() { _inst.reset(); }

void GameAnalytics::SendGameStartEvent(int level) {
    AnalyticsSink::inst().SendEvent("game_start", {{"game_stage", static_cast<int64_t>(level)}});
}

void GameAnalytics::SendGameEndEvent(int level, int seconds, int rank) {
    AnalyticsSink::inst().SendEvent("game_end", {{"game_stage", static_cast<int64_t>(level)},
                                                 {"game_time", static_cast<int64_t>(seconds)},
                                                 {"rank", static_cast<int64_t>(rank)}});
}
