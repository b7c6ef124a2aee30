/*
 * Loads a window's UI package and then runs the callbacks that were waiting for it.
 */
#include "game/ui/framework/WindowResource.h"

#include "game/ui/framework/UITool.h"

void WindowResource::Load(std::function<void()> callback) {
    _callbacks.push_back(std::move(callback));
    UITool::LoadUIPackage(fileName, UITool::Callback::Bind(this, &WindowResource::OnLoaded), true, "");
}

void WindowResource::OnLoaded() {
    loaded = true;
    // Moved out first, so a callback can call Load again.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& c : callbacks) c();
}
