#pragma once
// One purchasable speed step of one shape.
#include "game/progress/GameTypes.h"

struct SpeedUpgradeData {
    PlayerType playerType = PlayerType::None;
    int playerLevel = 0; // the upgrade level this step brings the shape to
    int needLevel = 0;   // lowest game level at which it is offered
    int needCoin = 0;
    float incSpeed = 0.0f;
};
