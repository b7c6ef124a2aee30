/*
 * Plays the coin flight and turns two of its moments into messages. OnInit hooks the label and
 * starts the transition; without them it goes straight to the end step. That step calls
 * OnFirstReach itself, so GET_COIN_SHOW_EFFECT goes out before COIN_MOVE_COMPLETE on both paths.
 */
#include "game/ui/windows/CoinEffectWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/SoundTool.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UICoinMoveFrame.h"
#include "uikit/Transition.h"

namespace {

constexpr const char* kWhere = "@CoinEffectWindow";

} // namespace

CoinEffectWindow::CoinEffectWindow(const std::vector<std::any>& values) : WindowExtend(typeid(CoinEffectWindow)) {
    fitType = FitScreen::Center;
    // The pointer form of any_cast gives null for another type, so a long or a string counts as
    // missing.
    const int* prev = values.empty() ? nullptr : std::any_cast<int>(&values[0]);
    // Without it the counter counts from what it has now.
    if (!prev) eng::Log::Error(std::string(kWhere) + " opened without an int prevCoin; the counter jumps");
    _prevCoin = prev ? *prev : KorvelModel::inst().GetCoin();
}

CoinEffectWindow::~CoinEffectWindow() {
    TimeManager::Remove(static_cast<const void*>(this));
}

void CoinEffectWindow::Dispose() {
    TimeManager::Remove(static_cast<const void*>(this));
    // The label's hook captures this window, so it must be off the transition before the window
    // goes.
    if (_frmCoinMove && _frmCoinMove->tGetCoin) _frmCoinMove->tGetCoin->ClearHooks();
    _frmCoinMove = nullptr;
    WindowExtend::Dispose();
}

void CoinEffectWindow::OnInit() {
    WindowExtend::OnInit();
    _frmCoinMove = dynamic_cast<UICoinMoveFrame*>(ContentPane());
    SoundTool::inst().PlaySoundEffect("Sound/coin_move");
    uikit::Transition* flight = _frmCoinMove ? _frmCoinMove->tGetCoin : nullptr;
    // A negative label time is taken as a missing label.
    if (!flight || flight->LabelTime(FIRST_REACH_LABEL) < 0) {
        eng::Log::Error(std::string(kWhere) + "->OnInit no \"tGetCoin\" with a \"" + FIRST_REACH_LABEL +
                        "\" label; the coins arrive at once");
        // The finish window waits for the flight's end: it must come all the same.
        TimeManager::CallLater([this] { OnGetCoinComplete(); }, this);
        return;
    }
    flight->SetHook(FIRST_REACH_LABEL, [this] { OnFirstReach(); });
    flight->Play([this] { OnGetCoinComplete(); });
}

void CoinEffectWindow::OnFirstReach() {
    // Called by the label and again by the end of the flight; the flag lets the message out once.
    if (_reached) return;
    _reached = true;
    Message::Send(MsgType::GET_COIN_SHOW_EFFECT, _prevCoin);
}

void CoinEffectWindow::OnGetCoinComplete() {
    // A second end must not send COIN_MOVE_COMPLETE again.
    if (_completed) return;
    _completed = true;
    // The counter counts up even when the label was never reached.
    OnFirstReach();
    Message::Send(MsgType::COIN_MOVE_COMPLETE);
    WindowManager::Close(WindowId::COIN_MOVE, false);
}
