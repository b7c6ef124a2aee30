#pragma once
// One scheduled callback of TimeManager.
#include <cstdint>

#include "game/app/Delegate.h"

using TimerCallback = Delegate<void()>;

struct TimerStruct {
    uint32_t timerId = 0;
    float timerDelay = 0.0f;      // seconds between firings
    TimerCallback callBack;       // null once the timer has been removed
    int repeatCount = 1;          // firings still to come; 0 or less repeats forever
    const void* target = nullptr; // owner tag for TimeManager::Remove(target)
    float curTime = 0.0f;         // seconds left until the next firing
};
