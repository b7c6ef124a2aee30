#pragma once
// Opens and closes windows by identifier and tracks which single-instance windows are
// opening, open and closing, so a double tap can never open a window twice.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/ui/framework/WindowInfo.h"

class WindowExtend;

class WindowManager {
public:
    using OnOpened = std::function<void()>;

    static void Register(WindowId id, const std::string& packageName, BinderType binderType, SkinType skinType,
                         WindowType windowType, bool multiOpen);
    static WindowInfo* GetWindowInfo(WindowId id);
    static WindowInfo* GetWindowInfo(std::type_index windowClass);
    // Whether the id has a window, without the warning of GetWindowInfo.
    static bool IsRegistered(WindowId id) { return _dicWindowInfo.count(id) > 0; }
    static WindowExtend* GetWindow(const std::string& uuid);
    static WindowExtend* GetWindow(WindowId id);
    static std::vector<std::string> GetWindows(WindowId id);
    static bool HasWindowInStage();
    static bool IsOpened(WindowId id);
    static bool IsOpening(WindowId id);
    static bool IsClosing(WindowId id);

    static void Open(WindowId id, OnOpened onOpened, const std::vector<std::any>& values);
    static void Open(WindowId id, const std::vector<std::any>& values = {}) { Open(id, nullptr, values); }
    static void Close(const std::string& uuid, bool onlyHideWhenClose);
    static void Close(WindowId id, bool onlyHideWhenClose);
    static void CloseAllWindow();
    static void CloseAllWindowWithout(WindowId id);

    // Closed windows are freed here (they are disposed already, but may still be on the
    // call stack that closed them); runs on the next UI tick.
    static void FreeDisposed();
    // Registry and lists back to empty (tests).
    static void ResetInstance();

private:
    friend class WindowExtend;
    // From the window's onClosed handler: the window leaves the dictionary.
    static void Forget(const std::string& uuid);

    static std::map<WindowId, WindowInfo> _dicWindowInfo;
    static std::vector<WindowId> _lstOpeningWindow;
    static std::vector<WindowId> _lstOpenedWindow;
    static std::vector<WindowId> _lstClosingWindow;
    // Never destroyed: windows open at exit must not outlive the services they unsubscribe from.
    static std::map<std::string, std::shared_ptr<WindowExtend>>& _dicInstancedWindow;
    static std::vector<std::shared_ptr<WindowExtend>>& _lstDisposed;
};
