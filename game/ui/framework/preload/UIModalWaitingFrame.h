/*
 * Declares the waiting frame with its two graphs and its show transition, exposed as public
 * pointers.
 */
#pragma once
// "ModalWaitingFrame" of the Preload package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GGraph;
class Transition;
}
class GameThemeControllerProxy;

class UIModalWaitingFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://t2hlk33nkfjb3";
    static std::unique_ptr<UIModalWaitingFrame> CreateInstance();

    UIModalWaitingFrame();
    ~UIModalWaitingFrame() override;

    // Null until OnConstruct, which finds the parts by these same names in the package.
    uikit::GGraph* imgTop = nullptr;
    uikit::GGraph* imgBottom = nullptr;
    uikit::Transition* tShow = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
