/*
 * Plays the game through its screens by sending touches to the buttons, and keeps a record of each
 * race. A frame hook looks at what is on show and acts once the same sight has lasted for the
 * thinking time. Tapping the race screen opens a record, the controller's Start state marks the
 * race as running, the finish message fills in the result, and the next-game message closes the
 * record and reports it. That order is kept by two values: the record's number, 0 when none is
 * open, and the racing flag.
 */
#include "game/main/ScreenBot.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/RaceEvents.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIFinishGetCom.h"
#include "game/ui/framework/lobby/UIFinishVideoAdBtn.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIShapeSkinGetBtn.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedVideoBtn.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/framework/lobby/UIHouseAdFrame.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/HouseAdPresenter.h"
#include "game/ui/windows/HouseAdWindow.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "game/ui/windows/UIShapeSpeedUpgradeCom.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"

namespace {

// A touch of its own, apart from the mouse and the first finger.
constexpr int kTouchId = 7;
// Upgrade videos watched in one break at most, so failing videos cannot hold the race up.
constexpr int kMaxUpgradeVideos = 3;

GameMainWindow* RaceScreen() {
    return dynamic_cast<GameMainWindow*>(WindowManager::GetWindow(WindowId::KORVEL));
}

// Null unless the window is showing and has its panel, so callers can use the panel without a
// check.
FinishWindow* Finish() {
    auto* finish = dynamic_cast<FinishWindow*>(WindowManager::GetWindow(WindowId::FINISH));
    return finish && finish->IsShowing() && finish->Panel() ? finish : nullptr;
}

// An object can be shown itself and yet be hidden by a parent, so the whole chain up to the root
// has to be shown.
bool OnScreen(const uikit::GObject* object) {
    if (!object || !object->Root()) return false;
    for (const uikit::GObject* o = object; o; o = o->Parent())
        if (!o->Shown()) return false;
    return true;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

HouseAdWindow* HouseAd() {
    HouseAdPresenter* presenter = HouseAdPresenter::Current();
    return presenter ? presenter->Showing() : nullptr;
}

// -1 for a missing controller matches none of the pages tested here.
int Page(const uikit::Controller* controller) {
    return controller ? controller->SelectedIndex() : -1;
}

} // namespace

std::string ScreenBot::Race::Line() const {
    const std::string result =
        finished ? fmt::format("rank {}, {}", rank, won ? "won" : "lost") : "left with the back button";
    const int earned = coinsAfter - coinsBefore;
    std::string video;
    // The coins tell whether the video paid. At rate 3 and 50 level coins, 150 are expected: going
    // from 200 to 350 prints "video x3", any other gain prints that it was cut short.
    if (videoRate > 0)
        video = earned == videoCoins ? fmt::format(" (video x{})", videoRate) : " (video cut short: no reward)";
    return fmt::format("race {}: level {}, {}, {:.1f} s, coins earned {}{}, coins after {}", number, level, result,
                       seconds, earned, video, coinsAfter);
}

ScreenBot::ScreenBot(eng::FrameLoop& loop, Options options) : _loop(loop), _options(options) {
    _frameHook = _loop.AddFrameHook([this](float, float unscaled) { OnFrame(unscaled); });
    Message::AddListener(RaceEvent::SHOW_FINISH, Listener::Bind(this, &ScreenBot::OnShowFinish));
    Message::AddListener(MsgType::START_NEXT_GAME, Listener::Bind(this, &ScreenBot::OnStartNextGame));
}

// The hook and the listeners hold this object, so all must go before it does. The listeners are
// bound again to the same object and method to name the ones to remove.
ScreenBot::~ScreenBot() {
    _loop.RemoveFrameHook(_frameHook);
    Message::RemoveListener(RaceEvent::SHOW_FINISH, Listener::Bind(this, &ScreenBot::OnShowFinish));
    Message::RemoveListener(MsgType::START_NEXT_GAME, Listener::Bind(this, &ScreenBot::OnStartNextGame));
}

bool ScreenBot::Tap(uikit::GObject* object) {
    if (!OnScreen(object)) return false;
    uikit::GRoot& root = *object->Root();
    // The middle of the object, taken from its own coordinates through the root's to the screen's,
    // in which touches are given.
    const uikit::Vec2 at = root.RootToScreen(object->LocalToRoot(object->Size() * 0.5f));
    root.TouchBegin(at, kTouchId);
    root.TouchEnd(at, kTouchId);
    return true;
}

bool ScreenBot::TapNow(uikit::GObject* object) {
    // Only a tap that was delivered restarts the thinking time; a failed one may be tried again on
    // the next frame.
    if (!Tap(object)) return false;
    _idle = 0.0;
    return true;
}

void ScreenBot::OnFrame(float unscaledDeltaTime) {
    GameControl* control = GameControl::inst();
    // A start counts only if the bot has a record open, that is, after its own tap on the race
    // screen.
    if (!_racing && _race.number && control && control->GameState() == GameProcessState::Start)
        OnRaceStarted();
    // A race over its limit is left with the back button. If the button cannot be tapped yet, this
    // is tried again on every frame and nothing else is done meanwhile.
    if (_racing && eng::Clock::Main().Time() - _raceBegin > _options.raceLimitSeconds) {
        GameMainWindow* screen = RaceScreen();
        if (screen && TapNow(screen->Panel()->btnBack)) {
            // Cleared after the tap: a next-game message sent during the tap is ignored while
            // racing, and the call below closes the record, so the race is counted once.
            _racing = false;
            _race.finished = false;
            _race.seconds = eng::Clock::Main().Time() - _raceBegin;
            OnStartNextGame(false);
        }
        return;
    }
    const Sight sight = Look();
    // Something new on show starts the thinking time afresh, so a button is not tapped the moment
    // it appears.
    if (sight != _sight) _idle = 0.0;
    _sight = sight;
    // Unscaled time, so the bot goes on even when the game's time is slowed or stopped.
    _idle += unscaledDeltaTime;
    if (_idle < _options.thinkSeconds) return;
    if (sight == Sight::HouseAd) {
        ActOnHouseAd();
        return;
    }
    if (!ActOnFinish()) ActBetweenRaces();
}

ScreenBot::Sight ScreenBot::Look() const {
    // The advertisement comes before the other sights, but only once it can be closed.
    if (HouseAdWindow* ad = HouseAd(); ad && ad->Closable()) return Sight::HouseAd;
    if (FinishWindow* finish = Finish())
        return !finish->IsWin() || Page(finish->Panel()->ctrlReward) == 1 ? Sight::Offer : Sight::Result;
    GameMainWindow* screen = RaceScreen();
    return screen && screen->Panel() && OnScreen(screen->Panel()->lblStartGame) ? Sight::BetweenRaces
                                                                                : Sight::Nothing;
}

bool ScreenBot::ActOnFinish() {
    FinishWindow* finish = Finish();
    if (!finish) return false;
    UIFinishFrame* panel = finish->Panel();
    if (!finish->IsWin()) return TapNow(panel->btnAgain);
    UIFinishGetCom* get = panel->finishGetCom;
    if (!get || Page(panel->ctrlReward) != 1) return false;
    if (Page(get->ctrlGetState) == 1) {
        // A video that did not pay leaves the plain collect.
        if (_options.videos && !_triedVideo && get->btnVideoCoin) {
            // While the button is disabled, each frame waits a little and taps nothing. When the
            // waiting time is used up, the code falls through to the plain collect.
            if (!get->btnVideoCoin->Enabled() && WaitForVideo(1.0 / eng::FrameLoop::kDefaultFrameRate)) return false;
            if (get->btnVideoCoin->Enabled()) {
                // Noted before the tap, so a video that fails is not tried again in this race.
                _triedVideo = true;
                // The rate and the coins are read before the tap, while the window still shows the
                // offer they belong to.
                _race.videoRate = finish->CurRewardRate();
                _race.videoCoins = finish->CurRewardRate() * finish->CurLevelRewardCoin();
                return TapNow(get->btnVideoCoin);
            }
        }
        return TapNow(get->btnGetCoin);
    }
    if (Page(get->ctrlGetState) == 2) {
        if (_options.videos && !_triedVideo) {
            _triedVideo = true;
            return TapNow(get->btnGetSkin);
        }
        return TapNow(get->btnLoseSkin);
    }
    return false;
}

bool ScreenBot::WaitForVideo(double frameSeconds) {
    const double now = WallSeconds();
    // A negative value means that no wait has begun. The start is kept until the next race, so
    // repeated waits share one allowance.
    if (_videoWaitBegin < 0.0) _videoWaitBegin = now;
    if (now - _videoWaitBegin >= VIDEO_WAIT_SECONDS) return false;
    // The network answers in real time; a headless clock would otherwise outrun it.
    std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
    return true;
}

bool ScreenBot::ActOnHouseAd() {
    HouseAdWindow* ad = HouseAd();
    return ad && ad->Panel() && TapNow(ad->Panel()->btnClose);
}

bool ScreenBot::ActBetweenRaces() {
    GameMainWindow* screen = RaceScreen();
    UIGameMain* main = screen ? screen->Panel() : nullptr;
    // Another window on top would cover the screen, so nothing is tapped until the race screen is
    // the top one.
    if (!main || !OnScreen(main->lblStartGame) || uikit::GRoot::Inst().TopWindow() != screen) return false;
    if (_options.videos && _upgradeVideos < kMaxUpgradeVideos)
        for (UIShapeSpeedUpgradeCom* offer : screen->UpgradeItems())
            if (OnScreen(offer->btnVideo)) {
                ++_upgradeVideos;
                return TapNow(offer->btnVideo);
            }
    KorvelModel& model = KorvelModel::inst();
    const int number = _done + 1;
    // The record is opened only after a tap that landed; otherwise the old state stays and a later
    // frame tries again.
    if (!TapNow(main->frmClick)) return false;
    _race = Race{};
    _race.number = number;
    _race.level = model.GetLevel();
    _race.coinsBefore = model.GetCoin();
    _upgradeVideos = 0;
    _triedVideo = false;
    _videoWaitBegin = -1.0;
    return true;
}

void ScreenBot::OnRaceStarted() {
    _racing = true;
    _raceBegin = eng::Clock::Main().Time();
    // The driving bot is made at the first race and kept for the later ones, so it is seeded once
    // for the whole run.
    if (!_options.drive || _player) return;
    _player =
        std::make_unique<PlayerBot>(GameControl::inst(), _options.reaction, _options.mistakes, _options.seed);
    _player->tap = [this](PlayerType shape) { TapShape(shape); };
    _player->Attach(_loop);
}

void ScreenBot::TapShape(PlayerType shape) {
    GameMainWindow* screen = RaceScreen();
    if (!screen) return;
    for (UIChangeShapeBtn* button : screen->ChangeButtons())
        if (button->ChangePlayerType() == shape) {
            // A plain Tap, as the thinking time belongs to the screens and not to driving.
            Tap(button);
            return;
        }
}

void ScreenBot::OnShowFinish(const std::any& payload) {
    if (!_racing) return;
    _racing = false;
    // The pointer form of the cast gives null for a payload of another type, which then counts as
    // lost instead of throwing.
    const bool* won = std::any_cast<bool>(&payload);
    GameControl* control = GameControl::inst();
    _race.finished = true;
    _race.won = won && *won;
    // With two others already at the end, the rank is 3.
    _race.rank = control ? control->GetOtherPlayerEndCnt() + 1 : 0;
    _race.seconds = eng::Clock::Main().Time() - _raceBegin;
}

void ScreenBot::OnStartNextGame(const std::any&) {
    // Ignores the message when no record is open or a race is still running, so one race cannot be
    // counted twice.
    if (!_race.number || _racing) return;
    _race.coinsAfter = KorvelModel::inst().GetCoin();
    ++_done;
    // Copied and cleared before the callback, which therefore finds the bot with no record open.
    const Race race = _race;
    _race = Race{};
    if (onRace) onRace(race);
}
