#pragma once
// The result of a race. A win fills one step of the skin being earned and then pays the
// level's coins, plainly or multiplied by the swinging pointer after a rewarded video; a
// win that completes a skin offers the skin (kept by watching a video) instead of coins.
// A loss offers the level again, or to watch the race just lost (the race screen plays its
// replay and then sets the level up again). Every other way out sends START_NEXT_GAME and
// closes.
//
// Keys: Space or Enter takes the plain collect, the skin or "again"; Escape the plain
// collect, declines the skin or "again"; W watches the lost race again.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class UIFinishFrame;
namespace uikit {
class GImage;
}

class FinishWindow : public WindowExtend {
public:
    static constexpr float SHAPE_SKIN_INIT_SCALE = 0.6f;
    static constexpr float SKIN_FILL_DELAY = 0.5f;
    static constexpr float SKIN_FILL_SECOND = 0.5f;
    static constexpr float COIN_RATE_SECOND = 0.4f;
    static constexpr int FIRST_RATE = 5;
    // The rating prompt comes from the level after this one on.
    static constexpr int SCORE_MIN_LEVEL = 5;
    static constexpr const char* VIDEO_SETTLE_SCENE = "scn_video_settle";
    static constexpr const char* VIDEO_SKIN_SCENE = "scn_video_skin";
    static constexpr const char* INSERT_SCENE = "scn_insert_game_start";
    static constexpr const char* PREFS_KEY_IS_SCORED = "isScored";

    // One bool: the player won.
    explicit FinishWindow(const std::vector<std::any>& values);
    ~FinishWindow() override;
    void Dispose() override;

    UIFinishFrame* Panel() const { return _uiPanel; }
    bool IsWin() const { return _isWin; }
    int RewardLevel() const { return _rewardLevel; }
    int CurLevelRewardCoin() const { return _curLevelRewardCoin; }
    int CurRewardRate() const { return _curRewardRate; }
    int CurShapeSkinId() const { return _curShapeSkinId; }

    void OnClickGetCoin();
    void OnClickVideoCoin();
    void OnClickGetSkin();
    void OnClickLoseSkin();
    void OnClickAgain();
    void OnClickWatch();
    // What the close of the multiplier's and of the skin's video does.
    void OnSettleVideoClose(bool isReward);
    void OnSkinVideoClose(bool isReward);

protected:
    void OnInit() override;

private:
    enum class Offer { None, Coin, Skin, Again };

    void InitModel();
    void InitView();
    void InitControl();
    void DisposeControl();
    void InitShapeSkinGetRate();
    void ShowShapeSkinGetInfo();
    void OfferCoinsOnly();
    void OnDelayShowSkinGetEffect();
    void OnDelayShowRewardGetCom();
    void OnShapeSkinScaleEffect();
    void HookRewardRates();
    void SetRewardRate(int rate);
    void ShowVideoCoin();
    void EnableShowVideoRewardBtn();
    void OnAdVideoStateChangeEvent(const std::any& payload);
    void OnCoinMoveCompleteEvent(const std::any& payload);
    void CoinMoveComplete();
    void GiveRewardCoin(int coin, int rate);
    void ShowCoinMove(int prevCoin);
    void ShowGetCoinRateEffect(int coin, int rate);
    void LeaveForNextGame(bool showChangeEffect, bool insertAd);
    void ShowInsertAd();
    void ShowScoreWindow();
    // What the player may choose now; None while the result fills in or after a choice.
    Offer Offered() const;
    uikit::GImage* SkinPicture() const;

    UIFinishFrame* _uiPanel = nullptr;
    bool _isWin = false;
    int _rewardLevel = 0;
    int _curLevelRewardCoin = 0;
    int _curRewardRate = FIRST_RATE;
    int _curShapeSkinId = 0;
    float _prevSkinGetRate = 0;
    uint32_t _tweenShapeSkinProcess = 0;
    uint32_t _tweenShapeSkinScale = 0;
    uint32_t _tweenCoinGetRate = 0;
    // A video is on screen, or the window is on its way out: taps wait or do nothing.
    bool _videoShowing = false;
    bool _leaving = false;
    bool _subscribed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
