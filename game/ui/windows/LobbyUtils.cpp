#include "game/ui/windows/LobbyUtils.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/UITool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/windows/UIModalWaitingFrame.h"
#include "uikit/GRoot.h"
#include "uikit/Ticker.h"
#include "uikit/UIConfig.h"

std::shared_ptr<eng::SceneLoadOperation> LobbyUtils::_load;
int LobbyUtils::_checkTick = 0;

namespace {

// Windows of the shared framework that this game never opens; closed all the same.
constexpr WindowId kReservedWindow = static_cast<WindowId>(7);
// The scene is let in once it has been read.
constexpr float kActivateProgress = 0.9f;

} // namespace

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
    LoadFirstScene();
}

void LobbyUtils::LoadFirstScene() {
    // A second restart before the first scene came in waits for the same load.
    if (_load && !_load->IsDone()) return;
    _load = eng::SceneManager::Main().LoadSceneAsync(FIRST_SCENE);
    _load->SetAllowSceneActivation(false);
    _load->OnCompleted([](eng::SceneLoadOperation& op) {
        // One from before a process reset is no one's any more.
        if (!op.Failed() || &op != _load.get()) return;
        eng::Log::Error(std::string("@LobbyUtils->RestartGame the first scene \"") + FIRST_SCENE +
                        "\" did not load; the preload window opens over the race scene");
        StartInterface();
    });
    // Checked once a frame, as a waiting routine would.
    if (!_checkTick) _checkTick = uikit::Ticker::Add([](float) { OnLoadChecked(); });
}

void LobbyUtils::OnLoadChecked() {
    if (!_load || _load->IsDone()) {
        uikit::Ticker::Remove(_checkTick);
        _checkTick = 0;
        return;
    }
    if (_load->Progress() >= kActivateProgress) _load->SetAllowSceneActivation(true);
}

void LobbyUtils::StartInterface() {
    LangueModel::inst().Init();
    WindowManager::Open(WindowId::PRELOAD);
}

void LobbyUtils::ResetInstance() {
    if (_checkTick) uikit::Ticker::Remove(_checkTick);
    _checkTick = 0;
    _load.reset();
}

namespace {
const bool kResetRegistered = (eng::ProcessReset::Register(&LobbyUtils::ResetInstance), true);
} // namespace
