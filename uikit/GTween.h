#pragma once
// The tween service. Tweens are reached by id, so a stale id after the tween has ended
// is harmless: Kill and IsTweening simply find nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "uikit/GTweener.h"

namespace uikit {

class GTween {
public:
    static GTweener& To(float start, float end, float duration);
    static GTweener& ToInt(int start, int end, float duration);
    // Calls `OnComplete` after `seconds`, nothing else.
    static GTweener& DelayedCall(float seconds);

    static bool IsTweening(uint32_t id);
    static bool IsTweening(const void* target);
    // complete: jump to the end value and fire OnUpdate and OnComplete; else just stop.
    static void Kill(uint32_t id, bool complete = false);
    static void Kill(const void* target, bool complete = false);
    static void KillAll();

    // Called by the Ticker with the unscaled step.
    static void Advance(float dt);
    static size_t Count();

private:
    static GTweener& Make(float start, float end, float duration, bool isInt);
    static std::vector<std::unique_ptr<GTweener>>& Active();
};

} // namespace uikit
