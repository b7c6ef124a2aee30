#include "game/ui/framework/WinTool.h"

#include "engine/core/ProcessReset.h"
#include "game/ui/framework/LobbyBinder.h"
#include "game/ui/framework/PreloadBinder.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/windows/GameMainWindow.h"
#include "uikit/ObjectFactory.h"

bool WinTool::isRegiste = false;

std::vector<WinTool::Window> WinTool::PreloadWindows() { return {}; }

// The side windows (settings, language, rating, contact, coin flight) join this list, in
// their places after KORVEL and FINISH, as their classes are written.
std::vector<WinTool::Window> WinTool::LobbyWindows() {
    return {
        Window::Of<GameMainWindow, UIGameMain>(WindowId::KORVEL, "UIGameMain"),
        Window::Of<FinishWindow, UIFinishFrame>(WindowId::FINISH, "UIFinishFrame"),
    };
}

void WinTool::RegisteWindows() {
    if (isRegiste) return;
    isRegiste = true;
    eng::ProcessReset::Register(&WinTool::ResetInstance);
    InitWindowPackage(&PreloadBinder::BindAll, UIPackageName::PRELOAD, PreloadWindows());
    InitWindowPackage(&LobbyBinder::BindAll, UIPackageName::LOBBY, LobbyWindows());
}

void WinTool::ResetInstance() {
    isRegiste = false;
    uikit::ObjectFactory::ClearExtensions();
}

void WinTool::InitWindowPackage(BinderType binderType, const std::string& packageName,
                                const std::vector<Window>& windows) {
    // The component classes must be known before any item of the package is built.
    if (binderType) binderType();
    for (const Window& w : windows)
        WindowManager::Register(w.windowId, packageName, binderType, w.uiType, w.windowType, w.multiOpen);
}
