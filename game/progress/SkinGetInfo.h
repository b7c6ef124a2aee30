#pragma once
// The saved cursor into the skin earning order.
struct SkinGetInfo {
    int curGetPriority = 1;
    int getCnt = 0;
};
