#pragma once
// Real time since the game started, for the ad layer's cool-downs: it keeps counting
// while the game is paused (time scale 0), unlike game time.
#include <cstdint>

#include "game/app/DateTime.h"

class TimeHelper {
public:
    // The local date-time at which the class was first used.
    static const DateTime& m_StartTime();
    // Wall-clock seconds since m_StartTime.
    static float realtimeSinceStartup();
    // Starts counting afresh from now.
    static void ResetInstance();

private:
    struct Start {
        int64_t wallMicros = 0;
        DateTime local;
    };
    static Start& StartPoint();
    static Start Now();
};
