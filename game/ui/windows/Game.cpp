#include "game/ui/windows/Game.h"

#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/ui/framework/WindowManager.h"

bool Game::_isScored = false;

void Game::ShowScoreWindow(bool bDelayShow) {
    // Marked as asked only when there is a rating window to show, so the one prompt is not lost.
    if (!WindowManager::IsRegistered(WindowId::RATE_US)) return;
    WindowManager::Open(WindowId::RATE_US, {bDelayShow});
    eng::PlayerPrefs::SetInt(PREFS_KEY_IS_SCORED, 1);
    if (!_isScored) eng::ProcessReset::Register(&Game::ResetInstance);
    _isScored = true;
    Message::Send(MsgType::IS_SCORED, true);
}

void Game::ResetInstance() { _isScored = false; }
