#pragma once
// One road group that generated levels chain, drawn per shape.
#include <string>

#include "game/progress/GameTypes.h"

struct RandRoadData {
    PlayerType playerType = PlayerType::None;
    std::string roadInfo;
    int randWeight = 0;
};
