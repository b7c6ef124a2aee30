/*
 * Keeps the show statistics and cool-down clocks in one process-wide State, reached through
 * Current(). Opening and closing an ad update the counts, while the cool-down map is written
 * separately by the group calls. Both kinds of time come from the same realtime clock.
 */
#include "game/admediation/AdMonitor.h"

#include "engine/core/ProcessReset.h"
#include "game/admediation/ADUtil.h"

namespace {

struct State {
    std::map<int, float> dictGlobalGroupLastShowSec;
    AdMonitor::Counts counts;
};

State& Current() {
    static State state;
    // A static initialiser, so the reset hook is registered once, on first use.
    static const bool registered = (eng::ProcessReset::Register(&AdMonitor::ResetInstance), true);
    (void)registered;
    return state;
}

bool IsInterstitial(AD_TYPE type) { return type == AD_TYPE::INTERSTITIAL || type == AD_TYPE::NATIVE_INTERSTITIAL; }

} // namespace

// Overwrites a time already stored for this length, including one set by a real show.
void AdMonitor::RecordGroupCooldown(int cooldown) {
    if (cooldown >= 1) Current().dictGlobalGroupLastShowSec[cooldown] = static_cast<float>(cooldown);
}

void AdMonitor::MarkGroupShow(int cooldown) {
    if (cooldown >= 1) Current().dictGlobalGroupLastShowSec[cooldown] = ADUtil::realtimeSinceStartup();
}

bool AdMonitor::IsGroupInCD(int cooldown) {
    if (cooldown < 1) return false;
    auto& shows = Current().dictGlobalGroupLastShowSec;
    auto it = shows.find(cooldown);
    // A length never recorded counts as shown at 0, so a cool-down of 30 blocks until the clock
    // reaches 30.
    const float last = it == shows.end() ? 0.0f : it->second;
    return ADUtil::realtimeSinceStartup() - last < static_cast<float>(cooldown);
}

void AdMonitor::SetGlobalGroupShowSec(float sec) {
    // Only lengths already in the map change. With -3600 and the clock at 10, 3610 seconds seem to
    // have passed.
    for (auto& [cooldown, last] : Current().dictGlobalGroupLastShowSec) last = sec;
}

const std::map<int, float>& AdMonitor::GlobalGroupLastShowSec() { return Current().dictGlobalGroupLastShowSec; }

void AdMonitor::OnAdOpen(AD_TYPE type) {
    auto& c = Current().counts;
    const float now = ADUtil::realtimeSinceStartup();
    if (IsInterstitial(type)) {
        ++c.interstitialShowing;
        ++c.interstitialTotal;
        c.lastInterstitialOpenSec = now;
    } else if (type == AD_TYPE::VIDEO) {
        ++c.videoShowing;
        ++c.videoTotal;
        c.lastVideoOpenSec = now;
    } else if (type == AD_TYPE::NATIVE || type == AD_TYPE::NATIVE_BANNER) {
        // Native ads have no showing count, so OnAdClose has nothing to undo for them; plain
        // banners are not counted at all.
        ++c.nativeTotal;
    }
}

void AdMonitor::OnAdClose(AD_TYPE type, bool rewarded) {
    auto& c = Current().counts;
    const float now = ADUtil::realtimeSinceStartup();
    if (IsInterstitial(type)) {
        // Stops at zero, so a close without a matching open can't drive the count negative.
        if (c.interstitialShowing > 0) --c.interstitialShowing;
        c.lastInterstitialCloseSec = now;
    } else if (type == AD_TYPE::VIDEO) {
        if (c.videoShowing > 0) --c.videoShowing;
        c.lastVideoCloseSec = now;
        if (rewarded) ++c.rewardedVideo;
    }
}

const AdMonitor::Counts& AdMonitor::GetCounts() { return Current().counts; }

void AdMonitor::ResetInstance() { Current() = State(); }
