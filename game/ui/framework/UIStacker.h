#pragma once
// Tells the full-screen windows on the root which one is on top (the others are covered).
class UIStacker {
public:
    static void OcclusionFullWinUpdate(bool hiddenAll);
};
