#pragma once
// The coins of a reward flying to the coin counter. The first coin's arrival makes the
// race screen count up from the coins before the reward (GET_COIN_SHOW_EFFECT); the end of
// the flight lets the finish window go on (COIN_MOVE_COMPLETE); then it closes.
#include <any>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class UICoinMoveFrame;

class CoinEffectWindow : public WindowExtend {
public:
    static constexpr const char* FIRST_REACH_LABEL = "firstReach";

    // One int: the coin count before the reward.
    explicit CoinEffectWindow(const std::vector<std::any>& values);
    ~CoinEffectWindow() override;
    void Dispose() override;

    UICoinMoveFrame* Panel() const { return _frmCoinMove; }

protected:
    void OnInit() override;

private:
    void OnFirstReach();
    void OnGetCoinComplete();

    UICoinMoveFrame* _frmCoinMove = nullptr;
    int _prevCoin = 0;
    bool _reached = false;
    bool _completed = false;
};
