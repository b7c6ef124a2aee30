#pragma once
// The race screen, over the race scene for the whole run. Between races: the level, the
// coins, the speed-upgrade offers and the tap label (a tap anywhere starts the race).
// During the race: one shape button per shape of the level, the progress bar with a marker
// per racer, the back button. At the end it goes back to the between-races layout, opens
// the finish window with the result, and sets the next race up on START_NEXT_GAME.
//
// Keys go through the same handlers as taps: Space or Enter starts the race, 1 to 9 choose
// the shape buttons in order, Escape is the back button in a race (and leaves the game
// between races). So do a pad's buttons (GameMainWindow_Pad.cpp): A, B, X, Y, LB and RB
// choose the shape buttons in order, and the badges show them while the pad is in use.
//
// Split by concern: GameMainWindow.cpp (race flow, shape buttons, progress, coins, level
// editor), GameMainWindow_Upgrade.cpp (the speed-upgrade offers), GameMainWindow_Replay.cpp
// (a replay shown on the race screen), GameMainWindow_Pad.cpp (game pads).
#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/progress/GameTypes.h"
#include "game/ui/framework/OcclusionFullWinExtend.h"

class Replay;
class ReplayPlayer;
struct SpeedUpgradeData;
class RacerTags;
class UIChangeShapeBtn;
class UIGameMain;
class UIShapeSpeedUpgradeCom;
namespace uikit {
class GObject;
class GTextInput;
} // namespace uikit

class GameMainWindow : public OcclusionFullWinExtend {
public:
    static constexpr int SCALE_CHANGE_BTN_CNT = 3;
    static constexpr float SCALE_CHANGE_BTN_PARAM = 0.8f;
    // The spin of the shape buttons before the race starts.
    static constexpr float START_DELAY_SECOND = 1.5f;
    static constexpr float PROCESS_TICK_SECOND = 1.0f;
    static constexpr float COIN_TWEEN_SECOND = 0.5f;
    static constexpr const char* BANNER_SCENE = "scn_banner";

    explicit GameMainWindow(const std::vector<std::any>& values);
    ~GameMainWindow() override;
    void Dispose() override;

    UIGameMain* Panel() const { return _frmMain; }
    bool IsGameRun() const { return _isGameRun; }
    bool IsShowChangeEffect() const { return _isShowChangeEffect; }
    // Tapped, the race about to start after the spin.
    bool IsStartPending() const { return _startTimer != 0; }
    // The shape buttons of this race, in order.
    std::vector<UIChangeShapeBtn*> ChangeButtons() const;
    const std::vector<const SpeedUpgradeData*>& SpeedUpgradeList() const { return _lstSpeedUpgrade; }
    std::vector<UIShapeSpeedUpgradeCom*> UpgradeItems() const;
    // The race set up afresh between races, as the level editor does (the live reload).
    void RebuildRace();
    // The markers over the racers in the 3D view; null before the screen is built.
    RacerTags* Tags() const { return _racerTags.get(); }

    // The speed-upgrade offers (GameMainWindow_Upgrade.cpp).
    void RefreshUpgradeSpeedList();
    void ShowPlayerUpgradeSpeed();
    void RenderPlayerUpgradeItem(int index, uikit::GObject* item);
    void RemoveUpdateSpeedList();

    // Plays a replay on the race screen: its level is built, the race starts at once and
    // the recorded shapes land on the shape buttons; the player's taps wait. At its result
    // a toast gives the rank and the player's own level is set up again, without the
    // finish window (GameMainWindow_Replay.cpp). False (with a toast) when it cannot.
    bool WatchReplay(const Replay& replay);
    bool IsWatchingReplay() const { return _replay != nullptr; }

    // A short rumble of the pad where it has one and the vibration is switched on.
    static void Rumble(float strength, float seconds);

protected:
    void OnInit() override;
    void OnUpdate() override;

private:
    void InitView();
    void InitControl();
    void DisposeControl();
    void RefreshNewGameBtn();
    void SetRaceLayout(bool racing);
    void ShowGameLevel();
    void ShowGameCoin();

    void OnGameStart();
    void OnDelayStartGame();
    void CreateChangeBtn();
    void RenderChangeBtnItem(int index, uikit::GObject* item);
    void PlaceChangeBtnList();
    void OnShowGameProcessTicker();
    void ResetGamePorocess();
    void OnPlayerInEnd(const std::any& payload);
    void PlayerInEnd();
    void OnStartNextGame(const std::any& payload);
    void StartNextGame(bool showChangeEffect);
    void OnChangeShapeEvent(const std::any& payload);
    void OnShowFinish(const std::any& payload);
    void OnGetCoinEvent(const std::any& payload);
    void OnUseCoinEvent(const std::any& payload);
    void OnGetCoinShowEffectEvent(const std::any& payload);
    void OnSpeedUpgradeEvent(const std::any& payload);
    void OnKeyAUp(const std::any& payload);
    void OnClickBack();
    void OnClickSettingBtn();
    void OnClickChangeLevelBtn();
    // The level editor's input as an int; false (with a toast) when it holds text that is not one.
    bool ReadEditInput(uikit::GTextInput* input, std::string_view what, int& value, int min);

    void OnReplayFinished();
    // Starts the replay's race once it has waited as long as the recorded one.
    void UpdateReplayStart();
    void StopReplay();

    void InitPadControl();
    // True when the pad button took a shape (or stood for nothing between races).
    bool OnPadShape(int index);

    void OnKeyShape(int index);
    void OnKeyEscape();

    UIGameMain* _frmMain = nullptr;
    bool _isGameRun = false;
    bool _isShowChangeEffect = true;
    std::vector<const SpeedUpgradeData*> _lstSpeedUpgrade;
    std::vector<std::unique_ptr<uikit::GObject>> _lstRemovedOffer;
    std::vector<PlayerType> _lstShape;
    uint32_t _tweenGold = 0;
    uint32_t _startTimer = 0;
    bool _subscribed = false;
    std::unique_ptr<RacerTags> _racerTags;
    std::unique_ptr<ReplayPlayer> _replay;
    bool _padHints = false;
    bool _replayStartPending = false;
};
