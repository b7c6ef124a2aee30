#pragma once
// One unit of the ad configuration ("units"): an ad slot of one network and one format.
#include <string>

struct AdUnitRawData {
    std::string code;      // the unit's code in the document, named by the groups
    std::string unit;      // the network's own ad unit id
    std::string platform;  // network name: a report name of AD_CHANNEL
    std::string format;    // "banner", "interstitial", "reward.video", "native", ...
    float reqcd = 0;       // error cool-down: seconds after an error before the next request
    float delay = 0;
    float delayRatio = 0;
    int weight = 0;        // queued requests start highest weight first
};
