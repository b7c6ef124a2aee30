#pragma once
// Times one race and reports its start and end to analytics; also keeps the record of the
// player's shape changes ("3,2,1;7,6,0": road index, shape, right choice).
#include <string>

#include "game/progress/GameTypes.h"

class GamePlayMonitor {
public:
    static void GameStart(int level);
    static void FinishGame(int rank);
    static void PlayerTrans(int roadIndex, PlayerType playerType, bool isCorrect);

    static const std::string& TransParam() { return _transParam; }

private:
    static float _beginSec;
    static int _level;
    static std::string _transParam;
};
