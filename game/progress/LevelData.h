#pragma once
// One authored level of "bundle/levelData".
#include <string>

#include "game/progress/GameTypes.h"

struct LevelData {
    int level = 0;
    int randCnt = 0;
    std::string playerInfo; // shapes in button order, "2,6,1"
    std::string randWeight; // one weight per shape, "3,3,2"
    std::string roadInfo;   // segment descriptors from start to finish
    GameMaterialId materialId = GameMaterialId::Green;
};
