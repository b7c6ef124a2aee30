/*
 * Shows a race's result and takes the player to one way out. OnInit fixes the level and reward,
 * sets the pages and binds input; a win then goes through timed steps from the skin's progress to
 * an offer. Handlers ask Offered() first, which reads the flags and the controllers' pages, so the
 * pages are state and not just looks. Coins go through GiveRewardCoin, ShowCoinMove and
 * CoinMoveComplete. LeaveForNextGame ends the window, except when a replay is watched.
 */
#include "game/ui/windows/FinishWindow.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/SoundTool.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/race/ReplayStore.h"
#include "game/services/ADTrader.h"
#include "game/services/AdLabor.h"
#include "game/ui/framework/Game.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIFinishCoinInfoCom.h"
#include "game/ui/framework/lobby/UIFinishCoinRateCom.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIFinishGetCom.h"
#include "game/ui/framework/lobby/UIFinishVideoAdBtn.h"
#include "game/ui/framework/lobby/UIShapeSkinGetBtn.h"
#include "game/ui/framework/lobby/UIShapeSkinProcessFrame.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GImage.h"
#include "uikit/GTextField.h"
#include "uikit/GTween.h"
#include "uikit/Transition.h"

namespace {

constexpr const char* kWhere = "@FinishWindow";
// How many ctrlShape pages one skin type takes up; ShowShapeSkinGetInfo uses it as the step
// between skin types.
constexpr int kShapeCount = static_cast<int>(PlayerType::Max) - 1;
// Pages of the content's "ctrlReward", "ctrlCoinState" and the buttons' "ctrlGetState".
enum RewardPage { kResultShown = 0, kRewardOffered = 1, kRewardTaken = 2 };
// kSkinFull is also the page shown before the fill begins.
enum CoinStatePage { kSkinFull = 0, kSkinFilling = 1, kNoSkin = 2 };
// On kFilling nothing can be chosen: Offered() gives None.
enum GetStatePage { kFilling = 0, kCoinChoice = 1, kSkinChoice = 2 };

// The pointer's labels and the rate each one sets, in the order of the swing.
constexpr std::pair<const char*, int> kRateLabels[] = {{"a0", 3}, {"a1", 2}, {"a2", 3}, {"a3", 5},
                                                       {"a4", 3}, {"a5", 2}, {"a6", 3}, {"a7", 5}};

// A missing controller gives -1, which equals no page, so comparisons fail without a null check by
// the caller.
int Page(const uikit::Controller* controller) {
    return controller ? controller->SelectedIndex() : -1;
}

void SelectPage(uikit::Controller* controller, int page) {
    if (controller) controller->SetSelectedIndex(page);
}

void Play(uikit::Transition* transition) {
    if (transition) transition->Play();
}

int Key(eng::KeyCode code) {
    return static_cast<int>(code);
}

} // namespace

FinishWindow::FinishWindow(const std::vector<std::any>& values) : WindowExtend(typeid(FinishWindow)) {
    // Set before InitView, which writes the video button's amount before the pointer has passed a
    // label.
    _curRewardRate = FIRST_RATE;
    fitType = FitScreen::FullScreen;
    const bool* won = values.empty() ? nullptr : std::any_cast<bool>(&values[0]);
    // Without a result the race pays nothing: the player may race the level again.
    if (!won) eng::Log::Error(std::string(kWhere) + " opened without a bool won; shown as a loss");
    _isWin = won && *won;
}

FinishWindow::~FinishWindow() {
    // Runs again after Dispose has run. The cleared subscription flag, tween ids and panel pointer
    // leave little for the second pass to do.
    DisposeControl();
}

void FinishWindow::Dispose() {
    // Must come before the panel pointer is cleared, as it reaches the pointer's transition
    // through it.
    DisposeControl();
    _uiPanel = nullptr;
    WindowExtend::Dispose();
}

void FinishWindow::OnInit() {
    WindowExtend::OnInit();
    _uiPanel = dynamic_cast<UIFinishFrame*>(ContentPane());
    if (!_uiPanel) {
        eng::Log::Error(std::string(kWhere) +
                        "->OnInit the content is not a \"FinishFrame\"; the race goes on");
        // An opening window cannot close yet.
        TimeManager::CallLater([this] { LeaveForNextGame(false, false); }, this);
        return;
    }
    // The view shows the reward and skin that InitModel reads, so the model comes first.
    InitModel();
    InitView();
    InitControl();
}

void FinishWindow::InitModel() {
    KorvelModel& model = KorvelModel::inst();
    // Remembered before AddLevel raises it: ShowInsertAd later compares the level just raced, not
    // the next one.
    _rewardLevel = model.GetLevel();
    // Asked for once, so the label, the video button and the payout share one amount.
    _curLevelRewardCoin = model.GetCurLevelRandRewardCoin(_rewardLevel);
    if (_isWin) InitShapeSkinGetRate();
}

void FinishWindow::InitShapeSkinGetRate() {
    KorvelModel& model = KorvelModel::inst();
    const int id = model.GetShapeSkinId();
    // Id 0 means there is no skin to work towards; ShowShapeSkinGetInfo then offers the coins
    // alone.
    if (id == 0) return;
    _curShapeSkinId = id;
    // Read before the line below changes it, as the bar fills from the old rate to the new one.
    // The progress is stored here already, before the player chooses anything.
    _prevSkinGetRate = model.GetShapeShikGetRate(id);
    model.AddShapeSkinGetRate(id);
}

void FinishWindow::InitView() {
    Play(_uiPanel->tFadeIn);
    SelectPage(_uiPanel->ctrlResult, _isWin ? 0 : 1);
    SelectPage(_uiPanel->ctrlReward, kResultShown);
    // The hooks must be in place before tTurn starts below, or the first labels could pass
    // unheard.
    HookRewardRates();
    if (_isWin) EnableShowVideoRewardBtn();
    if (_uiPanel->coinInfo && _uiPanel->coinInfo->lblCoin)
        _uiPanel->coinInfo->lblCoin->SetText(GameText::Format(GameText::GET_COIN(), _curLevelRewardCoin));
    ShowVideoCoin();
    // Only the race just played can be watched again.
    if (_uiPanel->btnWatch && !ReplayStore::Last()) _uiPanel->btnWatch->SetVisible(false);
    // A loss stops here, with ctrlReward still on kResultShown; Offered() needs no reward page to
    // offer another try.
    if (!_isWin) return;
    if (_uiPanel->coinRateCom && _uiPanel->coinRateCom->tTurn) _uiPanel->coinRateCom->tTurn->Play({}, -1);
    ShowShapeSkinGetInfo();
}

void FinishWindow::InitControl() {
    // Skips a button the package does not have. The handler is copied into the click callback, as
    // it must outlive this function.
    auto onClick = [](uikit::GObject* button, auto handler) {
        if (button) button->onClick.Add([handler](uikit::EventContext&) { handler(); });
    };
    UIFinishGetCom* get = _uiPanel->finishGetCom;
    if (get) {
        onClick(get->btnGetCoin, [this] { OnClickGetCoin(); });
        onClick(get->btnVideoCoin, [this] { OnClickVideoCoin(); });
        onClick(get->btnGetSkin, [this] { OnClickGetSkin(); });
        onClick(get->btnLoseSkin, [this] { OnClickLoseSkin(); });
    }
    onClick(_uiPanel->btnAgain, [this] { OnClickAgain(); });
    onClick(_uiPanel->btnWatch, [this] { OnClickWatch(); });
    BindKey('w', [this] { OnClickWatch(); });
    Message::AddListener(MsgType::AD_VIDEO_STATE_CHANGE,
                         Listener::Bind(this, &FinishWindow::OnAdVideoStateChangeEvent));
    Message::AddListener(MsgType::COIN_MOVE_COMPLETE,
                         Listener::Bind(this, &FinishWindow::OnCoinMoveCompleteEvent));
    // Lets DisposeControl remove only what was added: a window with the wrong content never gets
    // here.
    _subscribed = true;

    // The offer is looked up at each press, not when the key is bound, since it changes while the
    // window is open.
    auto pressDefault = [this] {
        switch (Offered()) {
        case Offer::Coin:
            return OnClickGetCoin();
        case Offer::Skin:
            return OnClickGetSkin();
        case Offer::Again:
            return OnClickAgain();
        case Offer::None:
            return;
        }
    };
    BindKey(Key(eng::KeyCode::Space), pressDefault);
    BindKey(Key(eng::KeyCode::Return), pressDefault);
    // Differs from Space and Return only for a skin: Escape gives it up where they start its
    // video. With coins on offer it takes the plain reward.
    BindKey(Key(eng::KeyCode::Escape), [this] {
        switch (Offered()) {
        case Offer::Coin:
            return OnClickGetCoin();
        case Offer::Skin:
            return OnClickLoseSkin();
        case Offer::Again:
            return OnClickAgain();
        case Offer::None:
            return;
        }
    });
}

// Cuts the ways back into the window: ad callbacks through _alive, then timers, messages, tweens
// and the pointer's hooks. Flags and ids are reset, so it can run more than once.
void FinishWindow::DisposeControl() {
    *_alive = false;
    TimeManager::Remove(static_cast<const void*>(this));
    if (_subscribed) {
        Message::RemoveListener(MsgType::AD_VIDEO_STATE_CHANGE,
                                Listener::Bind(this, &FinishWindow::OnAdVideoStateChangeEvent));
        Message::RemoveListener(MsgType::COIN_MOVE_COMPLETE,
                                Listener::Bind(this, &FinishWindow::OnCoinMoveCompleteEvent));
    }
    _subscribed = false;
    // The update callbacks hold raw pointers to pictures and labels of the content, so the tweens
    // must stop before the content goes. An id of 0 means none is running; a finished tween sets
    // it itself.
    for (uint32_t* tween : {&_tweenShapeSkinProcess, &_tweenShapeSkinScale, &_tweenCoinGetRate}) {
        if (*tween) uikit::GTween::Kill(*tween);
        *tween = 0;
    }
    if (_uiPanel && _uiPanel->coinRateCom && _uiPanel->coinRateCom->tTurn)
        _uiPanel->coinRateCom->tTurn->ClearHooks();
}

// The one gate for clicks and keys. A loss offers another try at once. A win needs ctrlReward on
// kRewardOffered, and then ctrlGetState tells coins from skin, so a press during the fill or after
// the payout does nothing.
FinishWindow::Offer FinishWindow::Offered() const {
    // Without these flags a second press could add the level twice or start a second video.
    if (!_uiPanel || _leaving || _videoShowing) return Offer::None;
    if (!_isWin) return Offer::Again;
    if (Page(_uiPanel->ctrlReward) != kRewardOffered || !_uiPanel->finishGetCom) return Offer::None;
    switch (Page(_uiPanel->finishGetCom->ctrlGetState)) {
    case kCoinChoice:
        return Offer::Coin;
    case kSkinChoice:
        return Offer::Skin;
    default:
        return Offer::None;
    }
}

// ---- skin progress -----------------------------------------------------------------------

uikit::GImage* FinishWindow::SkinPicture() const {
    UIShapeSkinProcessFrame* frame = _uiPanel->skinProcessCom;
    const PlayerType shape = KorvelModel::ParseSkinIdToPlayerType(_curShapeSkinId);
    const ShapeSkinType skin = KorvelModel::ParseSkinIdToSkinType(_curShapeSkinId);
    // A null result covers a missing frame, another skin type and a shape without a picture;
    // callers handle them alike.
    if (!frame || (skin != ShapeSkinType::Skin1 && skin != ShapeSkinType::Skin2)) return nullptr;
    // Only the car and the player have a picture for each skin type; the other shapes use one for
    // both.
    const bool first = skin == ShapeSkinType::Skin1;
    switch (shape) {
    case PlayerType::Boat:
        return frame->boat;
    case PlayerType::Car:
        return first ? frame->car_skin1 : frame->car_skin2;
    case PlayerType::Plane:
        return frame->plane;
    case PlayerType::Player:
        return first ? frame->player_skin1 : frame->player_skin2;
    case PlayerType::Bike:
        return frame->bike;
    case PlayerType::Wing:
        return frame->wing;
    case PlayerType::Zuandiji:
        return frame->zuandiji;
    case PlayerType::Snowmobile:
        return frame->snowmobile;
    case PlayerType::Canoe:
        return frame->canoe;
    case PlayerType::SandCar:
        return frame->sandcar;
    case PlayerType::MotoCycle:
        return frame->motocycle;
    case PlayerType::Train:
        return frame->train;
    case PlayerType::Weeder:
        return frame->weeder;
    default:
        return nullptr;
    }
}

// Goes straight to the offer, without the fill and its timers. Both pages are needed: ctrlReward
// opens the offer and ctrlGetState says it is coins.
void FinishWindow::OfferCoinsOnly() {
    SelectPage(_uiPanel->ctrlReward, kRewardOffered);
    SelectPage(_uiPanel->ctrlCoinState, kNoSkin);
    if (_uiPanel->finishGetCom) SelectPage(_uiPanel->finishGetCom->ctrlGetState, kCoinChoice);
}

void FinishWindow::ShowShapeSkinGetInfo() {
    if (_curShapeSkinId == 0) return OfferCoinsOnly();
    SelectPage(_uiPanel->ctrlCoinState, kSkinFull);
    // A picture also proves that skinProcessCom is there, since SkinPicture gives null without it.
    // The uses of it here and in the timed steps rely on that.
    uikit::GImage* picture = SkinPicture();
    if (!picture) {
        // A skin the screen cannot show must not hold the player on this window.
        eng::Log::Warning(
            fmt::format("{}->ShowShapeSkinGetInfo skin {} has no picture; the coins are offered", kWhere,
                        _curShapeSkinId));
        return OfferCoinsOnly();
    }
    // Only a full skin grows from this scale to 1, in OnShapeSkinScaleEffect.
    picture->SetScale(SHAPE_SKIN_INIT_SCALE, SHAPE_SKIN_INIT_SCALE);
    if (_uiPanel->lblSkinProcess) _uiPanel->lblSkinProcess->SetVisible(true);
    const int skinType = static_cast<int>(KorvelModel::ParseSkinIdToSkinType(_curShapeSkinId));
    // The pages run through the shapes of one skin type, then the next. With 13 shapes, shape 2 is
    // page 2 for skin type 1 and page 13 + 2 = 15 for skin type 2.
    SelectPage(_uiPanel->skinProcessCom->ctrlShape,
               (skinType - 1) * kShapeCount +
                   static_cast<int>(KorvelModel::ParseSkinIdToPlayerType(_curShapeSkinId)));
    if (_uiPanel->finishGetCom) SelectPage(_uiPanel->finishGetCom->ctrlGetState, kFilling);
    // Shows the progress from before this race until the delayed fill starts.
    picture->SetFillAmount(_prevSkinGetRate);
    TimeManager::Add(SKIN_FILL_DELAY, TimerCallback::Bind(this, &FinishWindow::OnDelayShowSkinGetEffect),
                     false, this);
}

void FinishWindow::OnDelayShowSkinGetEffect() {
    if (_curShapeSkinId == 0 || !_uiPanel) return;
    uikit::GImage* picture = SkinPicture();
    if (_tweenShapeSkinProcess) uikit::GTween::Kill(_tweenShapeSkinProcess);
    // The rate may run past full: 1.1 is cut to 1, so the label ends at 100%.
    const float end = std::min(KorvelModel::inst().GetShapeShikGetRate(_curShapeSkinId), 1.0f);
    // A sum of floats may stop just short of 1, so 0.9999 counts as full.
    const bool full = end > 0.99f;
    uikit::GTextField* label = _uiPanel->lblSkinProcess;
    _tweenShapeSkinProcess =
        uikit::GTween::To(_prevSkinGetRate, end, SKIN_FILL_SECOND)
            .SetTarget(this)
            .OnUpdate([picture, label](uikit::GTweener& t) {
                if (picture) picture->SetFillAmount(t.Value());
                // The cast drops the fraction: 0.597 shows as 59%.
                if (label) label->SetText(fmt::format("{}%", static_cast<int>(t.Value() * 100)));
            })
            .OnComplete([this](uikit::GTweener&) { _tweenShapeSkinProcess = 0; })
            .Id();
    // Chosen now but not yet open to the player: Offered() stays None until
    // OnDelayShowRewardGetCom turns ctrlReward.
    if (_uiPanel->finishGetCom)
        SelectPage(_uiPanel->finishGetCom->ctrlGetState, full ? kSkinChoice : kCoinChoice);
    SelectPage(_uiPanel->ctrlCoinState, full ? kSkinFull : kSkinFilling);
    // A full skin brings the offer after half a second, together with its growing picture; a
    // partial one leaves the bar in view for 1.5 seconds.
    TimeManager::Add(full ? 0.5f : 1.5f, TimerCallback::Bind(this, &FinishWindow::OnDelayShowRewardGetCom),
                     false, this);
    if (full) {
        Play(_uiPanel->tCoinScale1);
        TimeManager::Add(0.5f, TimerCallback::Bind(this, &FinishWindow::OnShapeSkinScaleEffect), false, this);
    } else {
        SelectPage(_uiPanel->skinProcessCom->ctrlGetShow, 0);
        Play(_uiPanel->tCoinScale2);
    }
}

void FinishWindow::OnDelayShowRewardGetCom() {
    // From here on the buttons and keys answer.
    SelectPage(_uiPanel->ctrlReward, kRewardOffered);
    if (_uiPanel->lblSkinProcess) _uiPanel->lblSkinProcess->SetVisible(false);
    if (_uiPanel->coinRateCom) Play(_uiPanel->coinRateCom->tScaleMax);
    if (_uiPanel->finishGetCom) Play(_uiPanel->finishGetCom->tScaleMax);
}

void FinishWindow::OnShapeSkinScaleEffect() {
    if (_tweenShapeSkinScale) uikit::GTween::Kill(_tweenShapeSkinScale);
    // Page 1 goes with a skin that is full; the partial case selects page 0.
    SelectPage(_uiPanel->skinProcessCom->ctrlGetShow, 1);
    uikit::GImage* picture = SkinPicture();
    _tweenShapeSkinScale = uikit::GTween::To(SHAPE_SKIN_INIT_SCALE, 1.0f, 0.5f)
                               .SetTarget(this)
                               .OnUpdate([picture](uikit::GTweener& t) {
                                   if (picture) picture->SetScale(t.Value(), t.Value());
                               })
                               .OnComplete([this](uikit::GTweener&) { _tweenShapeSkinScale = 0; })
                               .Id();
}

// ---- the pointer and the video button ------------------------------------------------------

void FinishWindow::HookRewardRates() {
    uikit::Transition* turn = _uiPanel->coinRateCom ? _uiPanel->coinRateCom->tTurn : nullptr;
    // Without the pointer the rate stays at FIRST_RATE.
    if (!turn) return;
    // The init-capture copies the rate, so the hook does not depend on the loop's variable.
    for (auto [label, rate] : kRateLabels) turn->SetHook(label, [this, rate = rate] { SetRewardRate(rate); });
}

// Runs at each label the pointer passes, so the button shows what a click would bring: 50 coins at
// rate 5 read 250.
void FinishWindow::SetRewardRate(int rate) {
    _curRewardRate = rate;
    ShowVideoCoin();
}

void FinishWindow::ShowVideoCoin() {
    UIFinishVideoAdBtn* button = _uiPanel->finishGetCom ? _uiPanel->finishGetCom->btnVideoCoin : nullptr;
    if (button && button->lblCoin)
        button->lblCoin->SetText(std::to_string(_curRewardRate * _curLevelRewardCoin));
}

void FinishWindow::EnableShowVideoRewardBtn() {
    // Set at the start and again at each AD_VIDEO_STATE_CHANGE, so a video that loads late still
    // enables the button.
    if (_uiPanel && _uiPanel->finishGetCom && _uiPanel->finishGetCom->btnVideoCoin)
        _uiPanel->finishGetCom->btnVideoCoin->SetEnabled(ADTrader::inst().IsAvaiable(VIDEO_SETTLE_SCENE));
}

void FinishWindow::OnAdVideoStateChangeEvent(const std::any&) {
    if (_isWin) EnableShowVideoRewardBtn();
}

// ---- the choices -------------------------------------------------------------------------

void FinishWindow::OnClickGetCoin() {
    if (Offered() != Offer::Coin) return;
    _curRewardRate = 1;
    KorvelModel::inst().AddLevel();
    GiveRewardCoin(_curLevelRewardCoin, 1);
}

void FinishWindow::OnClickVideoCoin() {
    if (Offered() != Offer::Coin) return;
    uikit::Transition* turn = _uiPanel->coinRateCom ? _uiPanel->coinRateCom->tTurn : nullptr;
    // Stops the pointer, so the rate at the click is the one paid after the video.
    if (turn) turn->SetPaused(true);
    if (!ADTrader::inst().IsAvaiable(VIDEO_SETTLE_SCENE)) return;
    // Closes the offer until the video's callback, so no key can take the plain coins meanwhile.
    _videoShowing = true;
    // The callback may come after the window is gone. The weak pointer covers a destroyed window,
    // and the flag one that is disposed but still exists.
    std::weak_ptr<bool> alive = _alive;
    AdLabor::ShowVideoAd(VIDEO_SETTLE_SCENE, [this, alive](bool isReward) {
        if (auto a = alive.lock(); a && *a) OnSettleVideoClose(isReward);
    });
}

void FinishWindow::OnSettleVideoClose(bool isReward) {
    // Cleared on both outcomes; after a video without its reward this opens the offer again.
    _videoShowing = false;
    if (!isReward) {
        // Nothing is paid for a video cut short; the plain reward and another try stay.
        eng::Log::Info(std::string(kWhere) + "->OnClickVideoCoin the video closed without its reward");
        GameTool::ShowGameTip(GameText::VIDEO_NO_REWARD());
        if (_uiPanel->coinRateCom && _uiPanel->coinRateCom->tTurn)
            _uiPanel->coinRateCom->tTurn->SetPaused(false);
        return;
    }
    KorvelModel::inst().AddLevel();
    GiveRewardCoin(_curLevelRewardCoin, _curRewardRate);
}

void FinishWindow::GiveRewardCoin(int coin, int rate) {
    // Turned first: it ends the offer, so a second press cannot pay twice, and CoinMoveComplete
    // accepts only this page.
    SelectPage(_uiPanel->ctrlReward, kRewardTaken);
    KorvelModel& model = KorvelModel::inst();
    // Read before the payout, as the coin counter counts up from it.
    const int prev = model.GetCoin();
    model.GiveRewardCoin(coin * rate, false);
    // A multiplied reward waits half a second, so its label is already counting up when the coins
    // start to fly.
    TimeManager::Add(
        rate < 2 ? 0.01f : 0.5f, [this, prev] { ShowCoinMove(prev); }, false, this);
    if (rate > 1) ShowGetCoinRateEffect(coin, rate);
}

void FinishWindow::ShowCoinMove(int prevCoin) {
    // CoinEffectWindow reads this value as an int, so its type must stay int. The end then comes
    // back as COIN_MOVE_COMPLETE.
    if (WindowManager::IsRegistered(WindowId::COIN_MOVE))
        return WindowManager::Open(WindowId::COIN_MOVE, {prevCoin});
    // Without the coin-fly window the counter counts up at once and the window goes on.
    SoundTool::inst().PlaySoundEffect("Sound/coin_move");
    Message::Send(MsgType::GET_COIN_SHOW_EFFECT, prevCoin);
    CoinMoveComplete();
}

void FinishWindow::ShowGetCoinRateEffect(int coin, int rate) {
    if (_tweenCoinGetRate) uikit::GTween::Kill(_tweenCoinGetRate);
    uikit::GTextField* label = _uiPanel->coinInfo ? _uiPanel->coinInfo->lblCoin : nullptr;
    // For 50 coins at rate 5 the label counts from 50 to 250. The coins are already paid, so a
    // killed tween costs nothing but the show.
    _tweenCoinGetRate = uikit::GTween::ToInt(coin, coin * rate, COIN_RATE_SECOND)
                            .SetTarget(this)
                            .OnUpdate([label](uikit::GTweener& t) {
                                if (label)
                                    label->SetText(GameText::Format(GameText::GET_COIN(), t.IntValue()));
                            })
                            .OnComplete([this](uikit::GTweener&) { _tweenCoinGetRate = 0; })
                            .Id();
}

void FinishWindow::OnCoinMoveCompleteEvent(const std::any&) {
    CoinMoveComplete();
}

// Reached by the message or straight from ShowCoinMove. A null panel gives page -1 and returns,
// and _leaving stops a repeated message from starting the next game twice.
void FinishWindow::CoinMoveComplete() {
    // Only the coins this window paid end it.
    if (_leaving || Page(_uiPanel ? _uiPanel->ctrlReward : nullptr) != kRewardTaken) return;
    LeaveForNextGame(true, _curRewardRate == 1);
}

void FinishWindow::OnClickGetSkin() {
    if (Offered() != Offer::Skin) return;
    // The offer stays open after this tip, so the player can still give the skin up and go on.
    if (!ADTrader::inst().IsAvaiable(VIDEO_SKIN_SCENE)) return GameTool::ShowGameTip(GameText::COMMON_6());
    _videoShowing = true;
    std::weak_ptr<bool> alive = _alive;
    AdLabor::ShowVideoAd(VIDEO_SKIN_SCENE, [this, alive](bool isReward) {
        if (auto a = alive.lock(); a && *a) OnSkinVideoClose(isReward);
    });
}

// Both outcomes go on to the next level and pay no coins. With the reward the skin keeps the
// progress stored by InitModel; without it that progress is cleared.
void FinishWindow::OnSkinVideoClose(bool isReward) {
    _videoShowing = false;
    KorvelModel& model = KorvelModel::inst();
    if (!isReward) {
        eng::Log::Info(fmt::format("{}->OnClickGetSkin the video closed without its reward; skin {} is lost",
                                   kWhere, _curShapeSkinId));
        GameTool::ShowGameTip(GameText::VIDEO_NO_REWARD());
        model.ClearShapeSkinGetRate(_curShapeSkinId);
    }
    model.ChangeNextPriority();
    model.AddLevel();
    LeaveForNextGame(false, false);
}

void FinishWindow::OnClickLoseSkin() {
    // Clearing the progress needs a real skin, so id 0 is turned away.
    if (Offered() != Offer::Skin || _curShapeSkinId == 0) return;
    KorvelModel& model = KorvelModel::inst();
    model.ClearShapeSkinGetRate(_curShapeSkinId);
    model.ChangeNextPriority();
    model.AddLevel();
    // Refusing the video asks for an interstitial, while OnSkinVideoClose leaves without one.
    LeaveForNextGame(false, true);
}

void FinishWindow::OnClickAgain() {
    if (Offered() != Offer::Again) return;
    // AddLevel is not called, so the level does not go up after a loss.
    LeaveForNextGame(false, true);
}

void FinishWindow::OnClickWatch() {
    const auto& replay = ReplayStore::Last();
    auto* screen = dynamic_cast<GameMainWindow*>(WindowManager::GetWindow(WindowId::KORVEL));
    // Offered() gives Again only after a loss, so the button and the W key do nothing after a win.
    if (Offered() != Offer::Again || !replay || !screen) return;
    // Set by hand, as this way out skips LeaveForNextGame: START_NEXT_GAME must not go out before
    // the replay.
    _leaving = true;
    // A copy, since the reference points into the store, whose last replay may change. After Close
    // only locals are used, not the window's members.
    const Replay watched = *replay;
    Close();
    // The race screen sets the level up again after the replay.
    screen->WatchReplay(watched);
}

void FinishWindow::LeaveForNextGame(bool showChangeEffect, bool insertAd) {
    // Set before the message goes out, so a listener that leads back here finds no offer and
    // cannot leave a second time.
    _leaving = true;
    Message::Send(MsgType::START_NEXT_GAME, showChangeEffect);
    if (insertAd) ShowInsertAd();
    Close();
}

void FinishWindow::ShowInsertAd() {
    // An available interstitial ends the function, so the player never gets both an ad and the
    // score window.
    if (ADTrader::inst().IsAvaiable(INSERT_SCENE)) return AdLabor::ShowInterAd(INSERT_SCENE, false);
    // The limit itself is excluded: with a minimum of 5 the first level that asks is 6. A stored 1
    // stops the asking.
    if (_rewardLevel > SCORE_MIN_LEVEL && eng::PlayerPrefs::GetInt(PREFS_KEY_IS_SCORED) != 1)
        ShowScoreWindow();
}

void FinishWindow::ShowScoreWindow() { Game::ShowScoreWindow(false); }
