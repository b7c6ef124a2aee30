#pragma once
// Times one race and reports its start and end to analytics; also keeps the record of the
// player's shape changes ("3,2,1;7,6,0": road index, shape, right choice).
#include <string>
#include <vector>

#include "game/progress/GameTypes.h"

class GamePlayMonitor {
public:
    static void GameStart(int level);
    static void FinishGame(int rank);
    static void PlayerTrans(int roadIndex, PlayerType playerType, bool isCorrect);

    struct Trans {
        int roadIndex = -1;
        PlayerType playerType = PlayerType::None;
        bool isCorrect = false;
    };

    static const std::string& TransParam() { return _transParam; }
    // The same record, one entry per change.
    static const std::vector<Trans>& Transes() { return _lstTrans; }

private:
    static float _beginSec;
    static int _level;
    static std::string _transParam;
    static std::vector<Trans> _lstTrans;
};
