#pragma once
// A placement's reference to a group, with the policy it is loaded under.
#include <string>

#include "game/admediation/AdTypes.h"

struct AdGroupBrief {
    std::string group;
    GROUP_POLICY policy = GROUP_POLICY::NONE;
    int weight = 0; // under DAILY_CNT_LIMIT: how many shows a day before the next groups load too
};
