#pragma once
// What has been shown and when. Cool-downs are kept per cool-down length, not per group:
// every group with `cooldown` c shares one last-show time, so a show through either of
// two groups with the same value blocks both. Main thread only.
#include <map>

#include "game/admediation/AdTypes.h"

class AdMonitor {
public:
    struct Counts {
        int interstitialShowing = 0;
        int videoShowing = 0;
        int interstitialTotal = 0;
        int videoTotal = 0;
        int nativeTotal = 0;
        int rewardedVideo = 0;
        float lastInterstitialOpenSec = -1;
        float lastInterstitialCloseSec = -1;
        float lastVideoOpenSec = -1;
        float lastVideoCloseSec = -1;
    };

    // A group with cool-down c (c >= 1) is built: its last show counts as at c, so the
    // first show comes once the clock reaches 2c.
    static void RecordGroupCooldown(int cooldown);
    // A group with that cool-down showed or closed now.
    static void MarkGroupShow(int cooldown);
    static bool IsGroupInCD(int cooldown);
    // Every recorded cool-down's last show moved to `sec`: the clock starts them all
    // afresh, -3600 ends them.
    static void SetGlobalGroupShowSec(float sec);
    static const std::map<int, float>& GlobalGroupLastShowSec();

    static void OnAdOpen(AD_TYPE type);
    static void OnAdClose(AD_TYPE type, bool rewarded);
    static const Counts& GetCounts();

    static void ResetInstance();
};
