#pragma once
// The per-day counters, stored whole as JSON under "dailyData" with these member names.
// Only dayOfYear, consecutiveDay, totalDay and adNativeInterstitialTrapCnt are read by this
// game; the others are reset each day for the shared framework.
struct DailyData {
    int dayOfYear = 0; // 1-366, local time
    int dailyVideo = 0;
    int consecutiveDay = 0;
    int totalDay = 0;
    bool isShowedScoreAuto = false;
    int inGameWatchVideoCnt = 0;
    int adNativeInterstitialTrapCnt = 0;
    int fbNativeAdTrapCnt = 0;
    int rouletteCoinNotWatchAd = 0;

    bool operator==(const DailyData&) const = default;
};
