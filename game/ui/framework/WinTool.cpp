/*
 * Registers the game's windows, package by package: each window id is tied to its window class,
 * its component class and the package that holds it. RegisteWindows runs the binder of a package
 * and then hands that package's window list to WindowManager, Preload before Lobby. A static flag
 * makes repeated calls do nothing until ResetInstance clears it.
 */
#include "game/ui/framework/WinTool.h"

#include "engine/core/ProcessReset.h"
#include "game/ui/framework/LobbyBinder.h"
#include "game/ui/framework/PreloadBinder.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UICoinMoveFrame.h"
#include "game/ui/framework/lobby/UIContactUsFrame.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UILanguageFrame.h"
#include "game/ui/framework/lobby/UIRateFrame.h"
#include "game/ui/framework/lobby/UISettingFrame.h"
#include "game/ui/framework/preload/UIPreloadFrame.h"
#include "game/ui/windows/CoinEffectWindow.h"
#include "game/ui/windows/ContactUsWindow.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/LanguageWindow.h"
#include "game/ui/windows/PreloadWindow.h"
#include "game/ui/windows/RateWindow.h"
#include "game/ui/windows/SettingWindow.h"
#include "uikit/ObjectFactory.h"

bool WinTool::isRegiste = false;

std::vector<WinTool::Window> WinTool::PreloadWindows() {
    return {Window::Of<PreloadWindow, UIPreloadFrame>(WindowId::PRELOAD, "UIPreloadFrame")};
}

// A new Lobby window needs a row here, and its component class, the second template argument, also
// has to be bound in LobbyBinder.
std::vector<WinTool::Window> WinTool::LobbyWindows() {
    return {
        Window::Of<GameMainWindow, UIGameMain>(WindowId::KORVEL, "UIGameMain"),
        Window::Of<SettingWindow, UISettingFrame>(WindowId::SETTING, "UISettingFrame"),
        Window::Of<LanguageWindow, UILanguageFrame>(WindowId::LANGUE, "UILanguageFrame"),
        Window::Of<RateWindow, UIRateFrame>(WindowId::RATE_US, "UIRateFrame"),
        Window::Of<ContactUsWindow, UIContactUsFrame>(WindowId::CONTACT_US, "UIContactUsFrame"),
        Window::Of<FinishWindow, UIFinishFrame>(WindowId::FINISH, "UIFinishFrame"),
        Window::Of<CoinEffectWindow, UICoinMoveFrame>(WindowId::COIN_MOVE, "UICoinMoveFrame"),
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
    // The flag and the factory's extensions are cleared together: with the flag left set, the next
    // RegisteWindows would return early and the component classes would stay unbound.
    isRegiste = false;
    uikit::ObjectFactory::ClearExtensions();
}

void WinTool::InitWindowPackage(BinderType binderType, const std::string& packageName,
                                const std::vector<Window>& windows) {
    // The component classes must be known before any item of the package is built.
    if (binderType) binderType();
    // The binder is passed along with each window although it has just run, and all windows of one
    // call share the same package name.
    for (const Window& w : windows)
        WindowManager::Register(w.windowId, packageName, binderType, w.uiType, w.windowType, w.multiOpen);
}
