/*
 * Keeps one race's level, start time and shape changes in static fields, so one race is tracked at
 * a time. GameStart has to come first: it resets the record and sets the time FinishGame measures
 * from.
 */
#include "game/race/GamePlayMonitor.h"

#include "engine/core/Clock.h"
#include "game/services/GameAnalytics.h"

float GamePlayMonitor::_beginSec = 0.0f;
int GamePlayMonitor::_level = 0;
std::string GamePlayMonitor::_transParam;
std::vector<GamePlayMonitor::Trans> GamePlayMonitor::_lstTrans;

void GamePlayMonitor::GameStart(int level) {
    _level = level;
    // Scaled game time, so a frozen game does not count towards the race.
    _beginSec = static_cast<float>(eng::Clock::Main().Time());
    _transParam.clear();
    _lstTrans.clear();
    GameAnalytics::inst().SendGameStartEvent(level);
}

void GamePlayMonitor::FinishGame(int rank) {
    const float seconds = static_cast<float>(eng::Clock::Main().Time()) - _beginSec;
    // The fraction is dropped: 61.9 seconds are sent as 61.
    GameAnalytics::inst().SendGameEndEvent(_level, static_cast<int>(seconds), rank);
}

void GamePlayMonitor::PlayerTrans(int roadIndex, PlayerType playerType, bool isCorrect) {
    _lstTrans.push_back({roadIndex, playerType, isCorrect});
    // The separator goes before later entries, so the text never ends in one.
    if (!_transParam.empty()) _transParam += ";";
    _transParam += std::to_string(roadIndex) + "," + std::to_string(static_cast<int>(playerType)) + "," +
                   (isCorrect ? "1" : "0");
}
