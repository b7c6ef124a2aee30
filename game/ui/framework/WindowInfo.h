#pragma once
// One registered window: its package, binder, content class and window class.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/ui/framework/WindowId.h"

namespace uikit {
class GComponent;
}
class WindowExtend;

// A content component class: its name and its static CreateInstance.
struct SkinType {
    std::string name;
    std::function<std::unique_ptr<uikit::GComponent>()> createInstance;
};

// A window class: its type and a constructor taking the values given to Open.
struct WindowType {
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<WindowExtend>(const std::vector<std::any>& values)> create;
};

using BinderType = void (*)();

struct WindowInfo {
    WindowId windowId = WindowId::PRELOAD;
    std::string packageName;
    BinderType binderType = nullptr;
    SkinType skinType;
    WindowType windowType;
    bool multiOpen = false;
};
