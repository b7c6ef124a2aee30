#pragma once
// The country table shipped with the game, "cfg/DiffData": per switch, the countries it is on
// for ("ALL" first: every country but the ones listed after it), and a few plain values.
#include <string>
#include <vector>

struct DiffData {
    std::vector<std::string> resetInsertCdAfterWatchFinishVideoCountry;
    bool showCompleteEffect = false;
    std::vector<std::string> recommendGameCountry;
    std::vector<std::string> dontShowInsertAdToNewbieCountry;
    int newbieLevelCount = 0;
    std::vector<std::string> showResetInsertCountry;
    int startShowResetInsertDay = 0;
    std::vector<std::string> showAwakeInsertCountry;
    std::vector<std::string> useFinishAdB;
    std::vector<std::string> loginClearAdCdCountry;
    int freeTipCount = 0;
    bool noNetworkPlayGame = false;
};
