#pragma once
// One weighted opponent speed bonus for levels in [minLevel, maxLevel).
struct AiSpeedData {
    int minLevel = 0;
    int maxLevel = 0;
    int incSpeedWeight = 0;
    float incSpeedVal = 0.0f;
};
