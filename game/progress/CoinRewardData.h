#pragma once
// Coins for winning a level in [minLevel, maxLevel]; drawn from [rewardMinCoin, rewardMaxCoin).
struct CoinRewardData {
    int minLevel = 0;
    int maxLevel = 0;
    int rewardMinCoin = 0;
    int rewardMaxCoin = 0;
};
