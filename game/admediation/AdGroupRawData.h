#pragma once
// One group of the ad configuration ("groups"): units tried in order, one cool-down.
#include <string>
#include <vector>

struct AdGroupRawData {
    struct Unit {
        std::string unit; // unit code
        int weight = 0;
    };

    std::string code;
    int policy = 0;
    int limits = 0;   // daily count limit under DAILY_CNT_LIMIT
    int cooldown = 0; // seconds; below 1 means none. Groups with the same value share it.
    std::vector<Unit> units;
};
