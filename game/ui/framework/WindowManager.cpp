/*
 * Keeps the registry of window classes and the live window objects, and takes each window through
 * opening and closing. Open creates a window, or shows a hidden one again, and Close hides it;
 * both finish in one-time handlers on the window's onOpened and onClosed, which update the state
 * lists. Those lists decide whether a request for a single-instance window is accepted. A window
 * closed for good leaves the dictionary at once, but its object is released on a later UI tick.
 */
#include "game/ui/framework/WindowManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/ui/framework/WindowExtend.h"
#include "uikit/Ticker.h"

// A map keeps its nodes in place, so pointers from GetWindowInfo, including each window's
// windowInfo, hold until ResetInstance clears it.
std::map<WindowId, WindowInfo> WindowManager::_dicWindowInfo;
// These three lists hold single-instance ids only. Open puts an id in the first, onOpened moves it
// to the second, Close adds it to the third, and onClosed takes it out of the third and, if the
// window is disposed, the second. A hidden window therefore still counts as opened.
std::vector<WindowId> WindowManager::_lstOpeningWindow;
std::vector<WindowId> WindowManager::_lstOpenedWindow;
std::vector<WindowId> WindowManager::_lstClosingWindow;
std::map<std::string, std::shared_ptr<WindowExtend>>& WindowManager::_dicInstancedWindow =
    *new std::map<std::string, std::shared_ptr<WindowExtend>>();
std::vector<std::shared_ptr<WindowExtend>>& WindowManager::_lstDisposed = *new std::vector<std::shared_ptr<WindowExtend>>();

namespace {
std::string IdText(WindowId id) { return std::to_string(static_cast<int>(id)); }

bool Contains(const std::vector<WindowId>& list, WindowId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void Erase(std::vector<WindowId>& list, WindowId id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}
} // namespace

void WindowManager::Register(WindowId id, const std::string& packageName, BinderType binderType, SkinType skinType,
                             WindowType windowType, bool multiOpen) {
    // The first registration wins; a second one for the same id is dropped.
    if (_dicWindowInfo.count(id)) {
        eng::Log::Warning("@WindowManager registered " + IdText(id));
        return;
    }
    _dicWindowInfo[id] = WindowInfo{id, packageName, binderType, std::move(skinType), std::move(windowType), multiOpen};
}

WindowInfo* WindowManager::GetWindowInfo(WindowId id) {
    auto it = _dicWindowInfo.find(id);
    if (it == _dicWindowInfo.end()) {
        eng::Log::Warning("@WindowManager unregister " + IdText(id));
        return nullptr;
    }
    return &it->second;
}

WindowInfo* WindowManager::GetWindowInfo(std::type_index windowClass) {
    for (auto& [id, info] : _dicWindowInfo)
        if (info.windowType.type == windowClass) return &info;
    return nullptr;
}

WindowExtend* WindowManager::GetWindow(const std::string& uuid) {
    auto it = _dicInstancedWindow.find(uuid);
    return it == _dicInstancedWindow.end() ? nullptr : it->second.get();
}

// Among several multi-open windows this gives the one with the lowest uuid, which is random;
// GetWindows lists them all.
WindowExtend* WindowManager::GetWindow(WindowId id) {
    for (auto& [uuid, w] : _dicInstancedWindow)
        if (w->windowInfo && w->windowInfo->windowId == id) return w.get();
    return nullptr;
}

// Returns copies of the keys, so a caller can close windows while going through them.
std::vector<std::string> WindowManager::GetWindows(WindowId id) {
    std::vector<std::string> out;
    for (auto& [uuid, w] : _dicInstancedWindow)
        if (w->windowInfo && w->windowInfo->windowId == id) out.push_back(uuid);
    return out;
}

bool WindowManager::HasWindowInStage() {
    return std::any_of(_dicInstancedWindow.begin(), _dicInstancedWindow.end(),
                       [](auto& e) { return e.second->IsShowing(); });
}

bool WindowManager::IsOpened(WindowId id) { return Contains(_lstOpenedWindow, id); }
bool WindowManager::IsOpening(WindowId id) { return Contains(_lstOpeningWindow, id); }
bool WindowManager::IsClosing(WindowId id) { return Contains(_lstClosingWindow, id); }

// An unregistered id is dropped with a warning, and onOpened is then not called. The same holds
// for a single-instance window that is opening, closing or already showing.
void WindowManager::Open(WindowId id, OnOpened onOpened, const std::vector<std::any>& values) {
    WindowInfo* info = GetWindowInfo(id);
    if (!info) return;
    const bool single = !info->multiOpen;
    if (single) {
        if (IsOpening(id)) {
            eng::Log::Warning("@WindowManager can't open opening window " + IdText(id));
            return;
        }
        if (IsClosing(id)) {
            eng::Log::Warning("@WindowManager can't open closing window " + IdText(id));
            return;
        }
        if (IsOpened(id)) {
            WindowExtend* w = GetWindow(id);
            if (!w || w->IsShowing()) {
                eng::Log::Warning("@WindowManager window has added into stage " + IdText(id));
                return;
            }
            // Hidden by a close with onlyHideWhenClose: show the same window again.
            w->onOpened.Add([w, id, onOpened](uikit::EventContext&) {
                w->onOpened.Clear();
                // The id is still in _lstOpenedWindow from the first opening, so it is not added
                // again.
                Erase(_lstOpeningWindow, id);
                if (onOpened) onOpened();
            });
            // Must come before ReShow: DoShowAnimation calls onOpened, which takes the id out.
            // Added afterwards, it could stay behind and block later Open and Close calls.
            _lstOpeningWindow.push_back(id);
            w->ReShow(values);
            return;
        }
    }
    if (!info->windowType.create) {
        eng::Log::Error("@WindowManager no window class for " + IdText(id));
        return;
    }
    std::shared_ptr<WindowExtend> window = info->windowType.create(values);
    if (!window) return;
    WindowExtend* w = window.get();
    _dicInstancedWindow[w->uuid] = window;
    // The window holds this handler, so it captures a plain pointer; a shared one would let the
    // window keep itself alive.
    w->onOpened.Add([w, id, single, onOpened](uikit::EventContext&) {
        w->onOpened.Clear();
        if (single) {
            Erase(_lstOpeningWindow, id);
            _lstOpenedWindow.push_back(id);
        }
        if (onOpened) onOpened();
    });
    if (single) _lstOpeningWindow.push_back(id);
    w->Show();
}

void WindowManager::Close(const std::string& uuid, bool onlyHideWhenClose) {
    WindowExtend* w = GetWindow(uuid);
    if (!w || !w->windowInfo) {
        // Nothing to close: the caller's uuid is stale (closed twice); say so and go on.
        eng::Log::Warning("@WindowManager no window " + uuid);
        return;
    }
    const WindowId id = w->windowInfo->windowId;
    const bool single = !w->windowInfo->multiOpen;
    if (single) {
        if (IsOpening(id)) {
            eng::Log::Warning("@WindowManager can't close opening window " + IdText(id));
            return;
        }
        if (IsClosing(id)) {
            eng::Log::Warning("@WindowManager can't close closing window " + IdText(id));
            return;
        }
    }
    std::string key = uuid;
    w->onClosed.Add([w, id, single, key](uikit::EventContext&) {
        w->onClosed.Clear();
        if (single) Erase(_lstClosingWindow, id);
        // The window's own flag: a multi-instance window clears it, as it is disposed anyway.
        if (!w->onlyHideWhenClose) {
            if (single) Erase(_lstOpenedWindow, id);
            Forget(key);
        }
    });
    // The id and the flag are set before Hide, because OnHide reads the flag and its onClosed
    // handler takes the id out again.
    if (single) _lstClosingWindow.push_back(id);
    w->onlyHideWhenClose = onlyHideWhenClose;
    w->Hide();
}

void WindowManager::Close(WindowId id, bool onlyHideWhenClose) {
    for (const std::string& uuid : GetWindows(id)) Close(uuid, onlyHideWhenClose);
}

void WindowManager::CloseAllWindow() {
    std::vector<std::string> keys;
    for (auto& [uuid, w] : _dicInstancedWindow) keys.push_back(uuid);
    // Closing one window may close others, so each key is looked up again. A window still opening
    // or closing is refused by Close and stays.
    for (const std::string& uuid : keys)
        if (GetWindow(uuid)) Close(uuid, false);
}

void WindowManager::CloseAllWindowWithout(WindowId id) {
    std::vector<std::string> keys;
    for (auto& [uuid, w] : _dicInstancedWindow)
        if (!w->windowInfo || w->windowInfo->windowId != id) keys.push_back(uuid);
    for (const std::string& uuid : keys)
        if (GetWindow(uuid)) Close(uuid, false);
}

// Ownership moves to _lstDisposed, as the window is still running its own onClosed. Only the entry
// that brings the list to size 1 adds a tick: three windows closed together give sizes 1, 2 and 3,
// and one tick.
void WindowManager::Forget(const std::string& uuid) {
    auto it = _dicInstancedWindow.find(uuid);
    if (it == _dicInstancedWindow.end()) return;
    _lstDisposed.push_back(std::move(it->second));
    _dicInstancedWindow.erase(it);
    if (_lstDisposed.size() == 1) {
        // The callback needs the id that Add returns only after the callback is made, hence the
        // shared int. It removes itself, so it runs once.
        auto tick = std::make_shared<int>(0);
        *tick = uikit::Ticker::Add([tick](float) {
            uikit::Ticker::Remove(*tick);
            FreeDisposed();
        });
    }
}

// Emptied into a local first, so a window closed by a destructor here goes into a fresh list, not
// the one being destroyed.
void WindowManager::FreeDisposed() {
    auto disposed = std::move(_lstDisposed);
    _lstDisposed.clear();
}

// Its registry lives as long as the process, so it registers its reset with it.
namespace {
// The comma expression yields a bool, so Register runs during static initialisation.
const bool kResetRegistered = (eng::ProcessReset::Register(&WindowManager::ResetInstance, eng::ProcessReset::Stage::Objects), true);
} // namespace

// The dictionary is emptied first, so a Forget from a closing handler finds nothing. Windows are
// hidden without a fade and released before _dicWindowInfo is cleared, because their windowInfo
// points into it.
void WindowManager::ResetInstance() {
    auto windows = std::move(_dicInstancedWindow);
    _dicInstancedWindow.clear();
    for (auto& [uuid, w] : windows) w->HideImmediately();
    windows.clear();
    FreeDisposed();
    _dicWindowInfo.clear();
    _lstOpeningWindow.clear();
    _lstOpenedWindow.clear();
    _lstClosingWindow.clear();
}
