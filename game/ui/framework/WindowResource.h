#pragma once
// The package a window needs, loaded through UITool before the window first initialises.
#include <functional>
#include <string>
#include <vector>

#include "game/ui/framework/WindowInfo.h"
#include "uikit/UISource.h"

class WindowResource : public uikit::IUISource {
public:
    WindowResource(std::string fileName, BinderType binderType) : fileName(std::move(fileName)), binderType(binderType) {}

    std::string fileName;
    BinderType binderType; // not read
    bool loaded = false;

    const std::string& FileName() const override { return fileName; }
    bool Loaded() const override { return loaded; }
    void Load(std::function<void()> callback) override;

private:
    void OnLoaded();
    std::vector<std::function<void()>> _callbacks;
};
