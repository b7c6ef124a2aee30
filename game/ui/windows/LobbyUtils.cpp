#include "game/ui/windows/LobbyUtils.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/UITool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/windows/UIModalWaitingFrame.h"
#include "uikit/GRoot.h"
#include "uikit/UIConfig.h"

std::function<void()> LobbyUtils::startInterface;

namespace {

// Windows of the shared framework that this game never opens; closed all the same.
constexpr WindowId kReservedWindow = static_cast<WindowId>(7);

} // namespace

void LobbyUtils::StartInterface() {
    LangueModel::inst().Init();
    WindowManager::Open(WindowId::PRELOAD);
}

void LobbyUtils::RestartGame() {
    eng::Log::Info("@LobbyUtils->RestartGame the interface restarts");
    for (WindowId id : {WindowId::LOBBY, WindowId::LB_GAME_STAGE, kReservedWindow, WindowId::SETTING})
        WindowManager::Close(id, false);
    WindowManager::CloseAllWindow();
    UITool::RemoveAllPackage();
    // The waiting pane is an item of "Preload", which therefore stays from now on.
    if (uikit::UIConfig::ModalWaitingUrl().empty()) uikit::UIConfig::SetModalWaitingUrl(UIModalWaitingFrame::URL);
    UITool::LoadUIPackage(
        UIPackageName::PRELOAD, [] { uikit::GRoot::Inst().ShowModalWait(); }, false, "");
    if (startInterface) startInterface();
    else StartInterface();
}

void LobbyUtils::ResetInstance() { startInterface = nullptr; }

namespace {
const bool kResetRegistered = (eng::ProcessReset::Register(&LobbyUtils::ResetInstance), true);
} // namespace
