/*
 * Opens shared windows through WindowManager, each after a check that its id is registered. The
 * rating window also records that it was shown, in the preferences and in isScored, and then
 * broadcasts it.
 */
#include "game/ui/framework/Game.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/ui/framework/WindowManager.h"

namespace {

bool CanOpen(WindowId id, const char* what) {
    if (WindowManager::IsRegistered(id)) return true;
    eng::Log::Info(std::string("@Game->") + what + " no window is registered for it; nothing opened");
    return false;
}

} // namespace

void Game::ShowScoreWindow(bool bDelayShow) {
    if (!CanOpen(WindowId::RATE_US, "ShowScoreWindow")) return;
    WindowManager::Open(WindowId::RATE_US, {bDelayShow});
    eng::PlayerPrefs::SetInt(PREFS_KEY_IS_SCORED, 1);
    // Lets a process reset clear isScored through ResetInstance, which leaves the stored
    // preference as it is.
    eng::ProcessReset::Register(&Game::ResetInstance);
    isScored = true;
    // Sent last, so a listener that reads the preference or isScored finds both already set.
    Message::Send(MsgType::IS_SCORED, true);
}

void Game::ShowAskWindow(const std::string& text, std::function<void()> onConfirm, std::function<void()> onCancel) {
    // When this stops the call, neither callback runs, so a caller cannot count on an answer.
    if (!CanOpen(WindowId::ASK, "ShowAskWindow")) return;
    WindowManager::Open(WindowId::ASK, {text, std::move(onConfirm), std::move(onCancel)});
}

void Game::ShowConfirmWindow(const std::string& text, std::function<void()> onConfirm) {
    if (!CanOpen(WindowId::CONFIRM, "ShowConfirmWindow")) return;
    WindowManager::Open(WindowId::CONFIRM, {text, std::move(onConfirm)});
}

void Game::ResetInstance() { isScored = false; }
