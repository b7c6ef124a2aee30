#pragma once
// Scheduled callbacks driven by the frame clock: Core calls Update once per frame with
// the scaled step, so a paused game (time scale 0) freezes every timer. A timer fires at
// most once per Update however large the step; the overshoot carries over. Main thread
// only.
#include <concepts>
#include <cstdint>

#include "game/app/TimerStruct.h"

class TimeManager {
public:
    // Fires `callBack` every `interval` seconds, `repeatCount` times (0 or less: forever).
    static uint32_t Add(float interval, TimerCallback callBack, int repeatCount,
                        const void* target = nullptr);
    // Forever when `isLoop`, else once. Only a real bool selects this overload, so neither
    // a count nor a stray pointer can land here by conversion.
    template <std::same_as<bool> Bool>
    static uint32_t Add(float delaySecond, TimerCallback callBack, Bool isLoop,
                        const void* target = nullptr) {
        return Add(delaySecond, std::move(callBack), isLoop ? 0 : 1, target);
    }
    // Runs at the next Update with a non-zero step.
    static uint32_t CallLater(TimerCallback callback, const void* target = nullptr);

    // Removes the timers whose callback equals `callback`: only the last one in table
    // order unless `removeAll`. Returns how many matched.
    static int Remove(const TimerCallback& callback, bool removeAll);
    static void Remove(uint32_t timerId);
    // Every timer of that owner; a null owner matches nothing.
    static void Remove(const void* target);
    static void ClearInvoke();

    static void Update(float deltaTime);
    static float GetPlayingTime();

    // The timer as it stands, or null when there is none with that id.
    static const TimerStruct* Find(uint32_t timerId);
    static int Count();
    // Drops every timer and starts ids and playing time afresh.
    static void ResetInstance();
};
