#pragma once
// One authored level of "bundle/levelData".
#include <string>

#include "game/progress/GameTypes.h"

struct LevelData {
    // Far past any real level (docs/levels.md), so that a slip in a table cannot make a
    // track that takes minutes and gigabytes to build.
    static constexpr int MAX_SEGMENTS = 1000; // per track, authored or generated
    static constexpr int MAX_RAND_CNT = 100;
    static constexpr int MAX_WEIGHT = 10000; // of a shape in randWeight, and of a road group

    int level = 0;
    int randCnt = 0;
    std::string playerInfo; // shapes in button order, "2,6,1"
    std::string randWeight; // one weight per shape, "3,3,2"
    std::string roadInfo;   // segment descriptors from start to finish
    GameMaterialId materialId = GameMaterialId::Green;
};
