#pragma once
// One placement of the ad configuration ("scenes"), which the layer calls a scene.
#include <string>
#include <vector>

#include "game/admediation/AdGroupBrief.h"

struct AdSceneInfo {
    // Replaces the placement's interval and groups on devices of that country.
    struct Country {
        std::string code;
        int interval = 0;
        std::vector<AdGroupBrief> groups;
    };

    std::string code; // placement name, "scn_video_settle"
    std::string subType;
    int interval = 0;
    std::vector<AdGroupBrief> groups;
    std::vector<Country> countries;
};
