#pragma once
// Where the game composes its analytics events; they go to the local sink.
#include <memory>

class GameAnalytics {
public:
    static GameAnalytics& inst();
    static void ResetInstance();

    // "game_start" {"game_stage"}
    void SendGameStartEvent(int level);
    // "game_end" {"game_stage", "game_time", "rank"}
    void SendGameEndEvent(int level, int seconds, int rank);

private:
    GameAnalytics() = default;
    static std::unique_ptr<GameAnalytics> _inst;
};
