#pragma once
// One skin in the earning order.
#include "game/progress/GameTypes.h"

struct SkinData {
    PlayerType playerType = PlayerType::None;
    ShapeSkinType skinType = ShapeSkinType::Normal;
    int getPriority = 0;
};
