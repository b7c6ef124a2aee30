#pragma once
// Opponent shape-change tuning for levels in [minLevel, maxLevel).
struct AiChangeData {
    int minLevel = 0;
    int maxLevel = 0;
    int earlyRate = 0;
    int metaRate = 0;
    int laterRate = 0;
};
