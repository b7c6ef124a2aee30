#pragma once
// Registers the game's windows with the window manager, once, at start-up.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/WindowInfo.h"

class WinTool {
public:
    struct Window {
        WindowId windowId = WindowId::PRELOAD;
        SkinType uiType;
        WindowType windowType;
        bool multiOpen = false;

        // TWindow is built from the values of Open; TUi has a static CreateInstance.
        template <typename TWindow, typename TUi>
        static Window Of(WindowId id, const char* uiName, bool multiOpen = false) {
            Window w;
            w.windowId = id;
            w.uiType = {uiName, []() -> std::unique_ptr<uikit::GComponent> { return TUi::CreateInstance(); }};
            w.windowType = {typeid(TWindow),
                            [](const std::vector<std::any>& values) -> std::unique_ptr<WindowExtend> {
                                return std::make_unique<TWindow>(values);
                            }};
            w.multiOpen = multiOpen;
            return w;
        }
    };

    static bool isRegiste;

    // The game's windows of each package, in the order they are registered.
    static std::vector<Window> PreloadWindows();
    static std::vector<Window> LobbyWindows();

    static void RegisteWindows();
    static void InitWindowPackage(BinderType binderType, const std::string& packageName,
                                  const std::vector<Window>& windows);
    // Registration may run again, with the component classes bound afresh.
    static void ResetInstance();
};
