/*
 * Runs the race screen as a cycle: waiting for a tap, a start countdown or an immediate start, the
 * race, the result, then the next set-up. Taps, keys and messages feed the same handlers;
 * PlayerInEnd clears a race away and StartNextGame prepares the next one, and the handlers here
 * that use both call them in that order. Three pieces of state tell the phases apart: the visible
 * start label means ready, a nonzero _startTimer means counting down, and _isGameRun means racing.
 * Coin messages and the level editor change the same panel, with KorvelModel holding the level and
 * the balance.
 */
#include "game/ui/windows/GameMainWindow.h"

#include <algorithm>
#include <climits>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Input.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/SoundTool.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/StrictInt.h"
#include "game/race/GameControl.h"
#include "game/race/GamePlayMonitor.h"
#include "game/race/RaceEvents.h"
#include "game/race/ReplayPlayer.h"
#include "game/vehicles/PlayerControl.h"
#include "game/services/ADTrader.h"
#include "game/services/AdLabor.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameProcessFrame.h"
#include "game/ui/framework/lobby/UILevelEditCom.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/RacerTags.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"
#include "uikit/GTextInput.h"
#include "uikit/GTween.h"

namespace {

constexpr const char* kWhere = "@GameMainWindow";

// A layout without this controller keeps its page; the callers need no check of their own.
void SelectPage(uikit::Controller* controller, int page) {
    if (controller) controller->SetSelectedIndex(page);
}

// BindKey is given plain ints because the shape keys are bound by character code, not by KeyCode.
int Key(eng::KeyCode code) {
    return static_cast<int>(code);
}

} // namespace

GameMainWindow::GameMainWindow(const std::vector<std::any>&)
    : OcclusionFullWinExtend(typeid(GameMainWindow)) {
    // The first race after opening spins its shape buttons unless CreateChangeBtn clears this for
    // level 1; later races get the value from StartNextGame.
    _isShowChangeEffect = true;
    fitType = FitScreen::FullScreen;
}

// Covers a window destroyed without Dispose. After a Dispose the second call finds the ids zeroed
// and _subscribed false, so it unsubscribes nothing twice.
GameMainWindow::~GameMainWindow() {
    DisposeControl();
}

// Callbacks go first so none runs on a half-closed screen. The racer tags were built on the panel,
// so they are released before the pointer is cleared and the base class disposes.
void GameMainWindow::Dispose() {
    DisposeControl();
    StopReplay();
    _racerTags.reset();
    _frmMain = nullptr;
    OcclusionFullWinExtend::Dispose();
}

void GameMainWindow::OnInit() {
    OcclusionFullWinExtend::OnInit();
    // With the wrong content neither InitView nor InitControl runs, so _subscribed stays false and
    // DisposeControl has no listeners to remove. Handlers that can still be called test _frmMain
    // themselves.
    _frmMain = dynamic_cast<UIGameMain*>(ContentPane());
    if (!_frmMain) {
        eng::Log::Error(std::string(kWhere) +
                        "->OnInit the content is not a \"GameMain\"; the race screen stays empty");
        return;
    }
    InitView();
    InitControl();
}

void GameMainWindow::InitView() {
    RefreshNewGameBtn();
    RefreshUpgradeSpeedList();
    ShowGameLevel();
    ShowGameCoin();
    _racerTags = std::make_unique<RacerTags>(*_frmMain);
    SoundTool::inst().PlayBGM(SoundTool::BGM_PATH);
    // Put off instead of run during set-up, and registered under this window so that
    // DisposeControl can drop it by owner.
    TimeManager::CallLater([] { ADTrader::inst().Load(BANNER_SCENE); }, this);
}

void GameMainWindow::InitControl() {
    // Touch begin, not click: the race starts when the finger goes down, without waiting for its
    // release.
    if (_frmMain->frmClick)
        _frmMain->frmClick->onTouchBegin.Add([this](uikit::EventContext&) { OnGameStart(); });
    if (_frmMain->btnSetting)
        _frmMain->btnSetting->onClick.Add([this](uikit::EventContext&) { OnClickSettingBtn(); });
    if (_frmMain->btnBack) _frmMain->btnBack->onClick.Add([this](uikit::EventContext&) { OnClickBack(); });
    if (_frmMain->leveEditCom && _frmMain->leveEditCom->btnChange)
        _frmMain->leveEditCom->btnChange->onClick.Add(
            [this](uikit::EventContext&) { OnClickChangeLevelBtn(); });
    // The shape buttons take touches only between OnGameStart and PlayerInEnd.
    if (_frmMain->lstChangeBtn) _frmMain->lstChangeBtn->SetTouchable(false);

    // Each listener added here needs its twin in DisposeControl with the same message and method,
    // or the message would still call into a destroyed window.
    Message::AddListener(MsgType::PLAYER_IN_END, Listener::Bind(this, &GameMainWindow::OnPlayerInEnd));
    Message::AddListener(MsgType::START_NEXT_GAME, Listener::Bind(this, &GameMainWindow::OnStartNextGame));
    Message::AddListener(MsgType::CHANGE_SHAPE, Listener::Bind(this, &GameMainWindow::OnChangeShapeEvent));
    Message::AddListener(MsgType::GET_COIN, Listener::Bind(this, &GameMainWindow::OnGetCoinEvent));
    Message::AddListener(MsgType::GET_COIN_SHOW_EFFECT,
                         Listener::Bind(this, &GameMainWindow::OnGetCoinShowEffectEvent));
    Message::AddListener(MsgType::USE_COIN, Listener::Bind(this, &GameMainWindow::OnUseCoinEvent));
    Message::AddListener(MsgType::SPEED_UPGRADE, Listener::Bind(this, &GameMainWindow::OnSpeedUpgradeEvent));
    Message::AddListener(MsgType::KEY_A_UP, Listener::Bind(this, &GameMainWindow::OnKeyAUp));
    Message::AddListener(RaceEvent::SHOW_FINISH, Listener::Bind(this, &GameMainWindow::OnShowFinish));
    // Repeats for the whole life of the window; the handler itself does nothing while no race
    // runs.
    TimeManager::Add(PROCESS_TICK_SECOND, TimerCallback::Bind(this, &GameMainWindow::OnShowGameProcessTicker),
                     true, this);

    // These keys need no phase check here: OnGameStart ignores them once the start label is
    // hidden.
    BindKey(Key(eng::KeyCode::Space), [this] { OnGameStart(); });
    BindKey(Key(eng::KeyCode::Return), [this] { OnGameStart(); });
    BindKey(Key(eng::KeyCode::Escape), [this] { OnKeyEscape(); });
    // Digit characters are consecutive, so k = 0 binds '1', k = 1 binds '2', and k is also the
    // button's index.
    for (int k = 0; k < UIChangeShapeBtn::KEY_HINT_CNT; ++k) BindKey('1' + k, [this, k] { OnKeyShape(k); });
    InitPadControl();
    _subscribed = true;
}

void GameMainWindow::DisposeControl() {
    // The cast picks removal by owner, which takes the progress ticker and a pending start
    // together; _startTimer then only has to be zeroed.
    TimeManager::Remove(static_cast<const void*>(this));
    _startTimer = 0;
    // The tween's callbacks hold this window and the coin label as raw pointers, so it must not
    // outlive them.
    if (_tweenGold) uikit::GTween::Kill(_tweenGold);
    _tweenGold = 0;
    if (!_subscribed) return;
    _subscribed = false;
    Message::RemoveListener(MsgType::PLAYER_IN_END, Listener::Bind(this, &GameMainWindow::OnPlayerInEnd));
    Message::RemoveListener(MsgType::START_NEXT_GAME, Listener::Bind(this, &GameMainWindow::OnStartNextGame));
    Message::RemoveListener(MsgType::CHANGE_SHAPE, Listener::Bind(this, &GameMainWindow::OnChangeShapeEvent));
    Message::RemoveListener(MsgType::GET_COIN, Listener::Bind(this, &GameMainWindow::OnGetCoinEvent));
    Message::RemoveListener(MsgType::GET_COIN_SHOW_EFFECT,
                            Listener::Bind(this, &GameMainWindow::OnGetCoinShowEffectEvent));
    Message::RemoveListener(MsgType::USE_COIN, Listener::Bind(this, &GameMainWindow::OnUseCoinEvent));
    Message::RemoveListener(MsgType::SPEED_UPGRADE,
                            Listener::Bind(this, &GameMainWindow::OnSpeedUpgradeEvent));
    Message::RemoveListener(MsgType::KEY_A_UP, Listener::Bind(this, &GameMainWindow::OnKeyAUp));
    Message::RemoveListener(RaceEvent::SHOW_FINISH, Listener::Bind(this, &GameMainWindow::OnShowFinish));
}

// ---- layout ------------------------------------------------------------------------------

void GameMainWindow::RefreshNewGameBtn() {
    SetRaceLayout(false);
}

void GameMainWindow::SetRaceLayout(bool racing) {
    // Page 1 is the race, page 0 the wait. OnKeyEscape reads this page back to choose between
    // leaving the race and quitting, so the numbers must stay in step.
    SelectPage(_frmMain->ctrlState, racing ? 1 : 0);
    if (_frmMain->processFrame) SelectPage(_frmMain->processFrame->ctrlState, racing ? 1 : 0);
}

void GameMainWindow::ShowGameLevel() {
    if (_frmMain->lblLevel)
        _frmMain->lblLevel->SetText(GameText::Format(GameText::LEVEL(), KorvelModel::inst().GetLevel()));
}

void GameMainWindow::ShowGameCoin() {
    if (_frmMain->showCoinCom && _frmMain->showCoinCom->lblCoin)
        _frmMain->showCoinCom->lblCoin->SetText(std::to_string(KorvelModel::inst().GetCoin()));
}

// ---- the race ----------------------------------------------------------------------------

void GameMainWindow::OnGameStart() {
    // The visible label is the permission to start. It is hidden below and shown again by
    // StartNextGame, so a second tap during the countdown or the race does nothing.
    if (!_frmMain || !_frmMain->lblStartGame || !_frmMain->lblStartGame->Visible()) return;
    SoundTool::inst().PlaySoundEffect("Sound/button_click");
    if (uikit::GList* list = _frmMain->lstChangeBtn) {
        list->SetVisible(true);
        list->SetTouchable(true);
    }
    RemoveUpdateSpeedList();
    _frmMain->lblStartGame->SetVisible(false);
    if (_frmMain->showCoinCom) _frmMain->showCoinCom->SetVisible(false);
    SetRaceLayout(true);
    // Must come before the test of _isShowChangeEffect, because it clears that flag on level 1.
    CreateChangeBtn();
    if (!_isShowChangeEffect)
        OnDelayStartGame();
    else
        _startTimer = TimeManager::Add(
            START_DELAY_SECOND, TimerCallback::Bind(this, &GameMainWindow::OnDelayStartGame), false, this);
}

void GameMainWindow::OnDelayStartGame() {
    // Three ways lead here: the timer, a start without spin, and a shape chosen during the
    // countdown. Removing the timer keeps the last case from starting the race a second time.
    if (_startTimer) TimeManager::Remove(_startTimer);
    _startTimer = 0;
    SoundTool::inst().StopSoundEffect();
    GameControl* control = GameControl::inst();
    if (control) control->StartGame();
    AdLabor::GameStartCheck(0);
    // A level the race controller could not set up has no race to report.
    if (control && control->GameState() == GameProcessState::Start)
        GamePlayMonitor::GameStart(KorvelModel::inst().GetLevel());
    // From now on the ticker moves the progress markers.
    _isGameRun = true;
}

void GameMainWindow::CreateChangeBtn() {
    GameControl* control = GameControl::inst();
    uikit::GList* list = _frmMain->lstChangeBtn;
    // Filled before the list builds its items, because RenderChangeBtnItem looks each shape up
    // here by index.
    _lstShape = control ? control->GetAllPlayerTypeList() : std::vector<PlayerType>{};
    if (!list) return;
    // The first level never spins: its race starts at the tap.
    if (KorvelModel::inst().GetLevel() == 1) _isShowChangeEffect = false;
    list->itemRenderer = [this](int index, uikit::GObject* item) { RenderChangeBtnItem(index, item); };
    list->SetNumItems(static_cast<int>(_lstShape.size()));
    // Only a row longer than SCALE_CHANGE_BTN_CNT shrinks; exactly that many buttons keep full
    // size.
    const float scale = _lstShape.size() > SCALE_CHANGE_BTN_CNT ? SCALE_CHANGE_BTN_PARAM : 1.0f;
    list->SetScale(scale, scale);
    // Comes after the scaling, since the row's width on screen depends on it.
    PlaceChangeBtnList();
}

void GameMainWindow::PlaceChangeBtnList() {
    // The row of buttons sits in the middle of the screen, whatever its length.
    uikit::GList* list = _frmMain->lstChangeBtn;
    // On a panel 1000 wide, content of 600 at scale 0.5 takes 300 and starts at x = 350. A row of
    // 1200 at full scale would start at -100, so it is held at 0 and runs over on the right only.
    const float width = list->ContentSize().x * list->Scale().x;
    list->SetPosition(std::max(0.0f, (_frmMain->Width() - width) / 2), list->Y());
}

void GameMainWindow::RenderChangeBtnItem(int index, uikit::GObject* item) {
    auto* button = dynamic_cast<UIChangeShapeBtn*>(item);
    if (!button || index < 0 || index >= static_cast<int>(_lstShape.size())) return;
    // The last argument marks the final button of the row: with three shapes it is true for index
    // 2 alone.
    button->SetChangeType(index, _lstShape[static_cast<size_t>(index)], _isShowChangeEffect,
                          index == static_cast<int>(_lstShape.size()) - 1);
}

// Reads the list afresh on each call, since its items are rebuilt for each race. The result is
// empty without a panel or list, and items of another type are left out.
std::vector<UIChangeShapeBtn*> GameMainWindow::ChangeButtons() const {
    std::vector<UIChangeShapeBtn*> buttons;
    if (!_frmMain || !_frmMain->lstChangeBtn) return buttons;
    for (int i = 0; i < _frmMain->lstChangeBtn->NumItems(); ++i)
        if (auto* b = dynamic_cast<UIChangeShapeBtn*>(_frmMain->lstChangeBtn->GetChildAt(i)))
            buttons.push_back(b);
    return buttons;
}

void GameMainWindow::OnShowGameProcessTicker() {
    GameControl* control = GameControl::inst();
    UIGameProcessFrame* frame = _frmMain ? _frmMain->processFrame : nullptr;
    if (!_isGameRun || !control || !frame || !frame->imgBar) return;
    const float length = control->EndRoadPos().z;
    // A road without length has no progress to show and would divide by zero.
    if (length <= 0.0f) return;
    const std::pair<PlayerControlType, uikit::GImage*> markers[] = {
        {PlayerControlType::Normal, frame->imgSelf},
        {PlayerControlType::Ai_1, frame->imgOther1},
        {PlayerControlType::Ai_2, frame->imgOther2},
        {PlayerControlType::Ai_3, frame->imgOther3}};
    // A racer's share of the road becomes the same share of the bar: z = 50 on a road of 200 with
    // a bar 400 wide gives x = 100. The height stays as laid out.
    for (auto [racer, marker] : markers)
        if (marker)
            marker->SetPosition(control->GetPlayerPos(racer).z / length * frame->imgBar->Width(),
                                marker->Y());
}

// The ticker stops with the race, so without this the markers would stand where the last race left
// them until the next one runs.
void GameMainWindow::ResetGamePorocess() {
    UIGameProcessFrame* frame = _frmMain->processFrame;
    if (!frame) return;
    for (uikit::GImage* marker : {frame->imgSelf, frame->imgOther1, frame->imgOther2, frame->imgOther3})
        if (marker) marker->SetPosition(0, marker->Y());
}

void GameMainWindow::OnPlayerInEnd(const std::any&) {
    PlayerInEnd();
}

// Also called by Back, the level editor and RebuildRace, so it must work when no race is running
// or one is only counting down.
void GameMainWindow::PlayerInEnd() {
    if (!_frmMain) return;
    if (GameControl* control = GameControl::inst())
        if (PlayerControl* player = control->GetPlayer(PlayerControlType::Normal); player && player->IsGameEndInTrap())
            Rumble(0.9f, 0.4f);
    _isGameRun = false;
    // A start still counting down belongs to the race that just ended.
    if (_startTimer) TimeManager::Remove(_startTimer);
    _startTimer = 0;
    if (_frmMain->showCoinCom) _frmMain->showCoinCom->SetVisible(true);
    // Buttons go back to the list's pool; one still spinning would tick on in the next wait.
    for (UIChangeShapeBtn* button : ChangeButtons()) button->StopEffect();
    if (uikit::GList* list = _frmMain->lstChangeBtn) {
        list->SetTouchable(false);
        list->SetVisible(false);
        list->SetNumItems(0);
    }
    // Returns to the waiting page but leaves the start label hidden. Until StartNextGame shows it,
    // a tap or key cannot start a race behind the result.
    RefreshNewGameBtn();
}

void GameMainWindow::OnStartNextGame(const std::any& payload) {
    const bool* showChangeEffect =
        Message::Payload<bool>(payload, "@GameMainWindow->OnStartNextGame", "START_NEXT_GAME");
    // The next race is set up all the same; only the spin is in doubt.
    StartNextGame(showChangeEffect && *showChangeEffect);
}

void GameMainWindow::StartNextGame(bool showChangeEffect) {
    if (!_frmMain) return;
    // A replay has to end before the race it runs on is reset below.
    StopReplay();
    if (_frmMain->lblStartGame) _frmMain->lblStartGame->SetVisible(true);
    ShowGameLevel();
    if (GameControl* control = GameControl::inst()) control->ResetGame();
    ResetGamePorocess();
    // Brings back the upgrade list that OnGameStart removed.
    RefreshUpgradeSpeedList();
    // Read at the next OnGameStart: true spins the buttons through the countdown, false starts at
    // the tap.
    _isShowChangeEffect = showChangeEffect;
}

// Keeps the current spin setting, where Back always turns it off.
void GameMainWindow::RebuildRace() {
    PlayerInEnd();
    StartNextGame(_isShowChangeEffect);
}

void GameMainWindow::OnChangeShapeEvent(const std::any& payload) {
    // A payload of the wrong type neither starts the race nor rumbles.
    if (!Message::Payload<PlayerType>(payload, "@GameMainWindow->OnChangeShapeEvent", "CHANGE_SHAPE")) return;
    // A shape chosen during the spin starts the race at once.
    if (!_isGameRun && _startTimer) OnDelayStartGame();
    // Shape changes played back by a replay are not the player's own, so the pad stays still.
    if (!_replay) Rumble(0.25f, 0.08f);
}

void GameMainWindow::OnShowFinish(const std::any& payload) {
    const bool* won = Message::Payload<bool>(payload, "@GameMainWindow->OnShowFinish", "SHOW_FINISH");
    // The end of a replay also arrives as SHOW_FINISH; it must not open a second result.
    if (_replay) return OnReplayFinished();
    // A missing or mistyped payload counts as a loss.
    WindowManager::Open(WindowId::FINISH, {won && *won});
}

void GameMainWindow::OnClickBack() {
    PlayerInEnd();
    // No spin after Back, so the next tap starts the race at once.
    StartNextGame(false);
}

void GameMainWindow::OnClickSettingBtn() {
    WindowManager::Open(WindowId::SETTING);
    WindowExtend* settings = WindowManager::GetWindow(WindowId::SETTING);
    // Without a settings window the racers would stay silent for good.
    if (!settings) return;
    if (GameControl* control = GameControl::inst()) control->SetAllPlayerSoundMute(true);
    // Takes the mute setting as it is at closing, so sound switched off in the settings stays off.
    // The race controller is looked up again because it may have gone meanwhile.
    settings->onClosed.Add([](uikit::EventContext&) {
        if (GameControl* control = GameControl::inst())
            control->SetAllPlayerSoundMute(SoundTool::inst().IsMute());
    });
}

void GameMainWindow::OnKeyAUp(const std::any&) {}

// ---- coins -------------------------------------------------------------------------------

void GameMainWindow::OnGetCoinEvent(const std::any&) {
    if (!_frmMain) return;
    ShowGameCoin();
    ShowPlayerUpgradeSpeed();
}

void GameMainWindow::OnUseCoinEvent(const std::any&) {
    // The handler ignores its payload, so an empty one will do.
    OnGetCoinEvent({});
}

void GameMainWindow::OnGetCoinShowEffectEvent(const std::any& payload) {
    const int* prev =
        Message::Payload<int>(payload, "@GameMainWindow->OnGetCoinShowEffectEvent", "GET_COIN_SHOW_EFFECT");
    if (!_frmMain || !_frmMain->showCoinCom || !_frmMain->showCoinCom->lblCoin) return;
    // Two running tweens would write different numbers to the same label.
    if (_tweenGold) uikit::GTween::Kill(_tweenGold);
    _tweenGold = 0;
    // Without a usable starting number the balance is shown at once, with no counting.
    if (!prev) return ShowGameCoin();
    uikit::GTextField* label = _frmMain->showCoinCom->lblCoin;
    // The payload is the balance before the gain and the model already holds the new one: 100 sent
    // with 350 in the model counts from 100 up to 350.
    _tweenGold = uikit::GTween::ToInt(*prev, KorvelModel::inst().GetCoin(), COIN_TWEEN_SECOND)
                     .SetTarget(this)
                     .OnUpdate([label](uikit::GTweener& t) { label->SetText(std::to_string(t.IntValue())); })
                     .OnComplete([this](uikit::GTweener&) { _tweenGold = 0; })
                     .Id();
}

// ---- level editor ------------------------------------------------------------------------

bool GameMainWindow::ReadEditInput(uikit::GTextInput* input, std::string_view what, int& value, int min) {
    // An empty field means nothing was asked, so it gives no tip. True comes back only with a new
    // value; otherwise the caller's value is untouched.
    if (!input || input->Text().empty()) return false;
    const std::string text = input->Text();
    const auto parsed = StrictInt::Parse(text);
    if (parsed && *parsed >= min) {
        value = *parsed;
        // Only accepted text is cleared; refused text stays for correcting. With min 1, "0" is
        // refused as below the limit and "abc" as no number.
        input->SetText("");
        return true;
    }
    const std::string why = parsed ? fmt::format("below {}", min) : "not a whole number in the int range";
    eng::Log::Warning(
        fmt::format("{}->OnClickChangeLevelBtn {} \"{}\" is {}; nothing changed", kWhere, what, text, why));
    GameTool::ShowGameTip(parsed ? GameText::Format(GameText::LEVEL_EDIT_BELOW(), min)
                                 : GameText::LEVEL_EDIT_NOT_NUMBER());
    return false;
}

void GameMainWindow::OnClickChangeLevelBtn() {
    UILevelEditCom* edit = _frmMain ? _frmMain->leveEditCom : nullptr;
    if (!edit) return;
    KorvelModel& model = KorvelModel::inst();
    // Shared by the three fields, which are independent: each use follows a successful read, so a
    // refused field cannot pass on an earlier number.
    int value = 0;
    if (ReadEditInput(edit->lblLevel, "Level", value, 1)) {
        // The level is stored first because StartNextGame shows and sets up whatever level the
        // model holds.
        model.SetLevel(value);
        PlayerInEnd();
        StartNextGame(true);
    }
    // Spending INT_MIN coins would overflow; no balance needs it.
    if (ReadEditInput(edit->lblCoin, "Coins", value, INT_MIN + 1)) {
        if (value > 0) {
            model.AddCoin(value, true);
            SoundTool::inst().PlaySoundEffect("Sound/coin_move");
        } else {
            // Typing -50 spends 50. The lowest accepted input, -2147483647, negates to 2147483647,
            // which still fits an int.
            model.UseCoin(-value);
        }
    }
    // The limit is the lowest int, so only text that is no int is refused here.
    if (ReadEditInput(edit->lblSkin, "Skin", value, INT_MIN)) model.debugSkinId = value;
}

// ---- keys --------------------------------------------------------------------------------

void GameMainWindow::OnKeyShape(int index) {
    // A hidden list means no race or countdown is on. During the spin the keys do work, and a
    // choice then starts the race early.
    if (_replay || !_frmMain || !_frmMain->lstChangeBtn || !_frmMain->lstChangeBtn->Visible()) return;
    const auto buttons = ChangeButtons();
    // There may be fewer buttons than bound keys: with three shapes, key 4 gives index 3 and is
    // ignored.
    if (index < static_cast<int>(buttons.size()))
        buttons[static_cast<size_t>(index)]->OnClickChangeShapeBtn();
}

void GameMainWindow::OnKeyEscape() {
    if (!_frmMain) return;
    // The race page is already selected during the countdown, so Escape cancels that too. While a
    // result is pending neither this nor the start label applies, and the key does nothing here.
    if (_frmMain->ctrlState && _frmMain->ctrlState->SelectedIndex() == 1) return OnClickBack();
    // Between races the race screen is the game's first screen: leaving it leaves the game.
    if (_frmMain->lblStartGame && _frmMain->lblStartGame->Visible())
        if (eng::FrameLoop* loop = eng::FrameLoop::Current()) loop->RequestQuit();
}
