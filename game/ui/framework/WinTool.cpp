#include "game/ui/framework/WinTool.h"

#include "game/ui/framework/LobbyBinder.h"
#include "game/ui/framework/PreloadBinder.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/WindowManager.h"

bool WinTool::isRegiste = false;

std::vector<WinTool::Window>& WinTool::PreloadWindows() {
    static std::vector<Window> windows;
    return windows;
}

std::vector<WinTool::Window>& WinTool::LobbyWindows() {
    static std::vector<Window> windows;
    return windows;
}

void WinTool::RegisteWindows() {
    if (isRegiste) return;
    isRegiste = true;
    InitWindowPackage(&PreloadBinder::BindAll, UIPackageName::PRELOAD, PreloadWindows());
    InitWindowPackage(&LobbyBinder::BindAll, UIPackageName::LOBBY, LobbyWindows());
}

void WinTool::InitWindowPackage(BinderType binderType, const std::string& packageName,
                                const std::vector<Window>& windows) {
    // The component classes must be known before any item of the package is built.
    if (binderType) binderType();
    for (const Window& w : windows)
        WindowManager::Register(w.windowId, packageName, binderType, w.uiType, w.windowType, w.multiOpen);
}
