/*
 * Declares a button with one transition pointer, null until OnConstruct.
 */
#pragma once
// "ShapeSkinGetBtn" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class Transition;
}
class GameThemeControllerProxy;

class UIShapeSkinGetBtn : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaalsv1a43";
    static std::unique_ptr<UIShapeSkinGetBtn> CreateInstance();

    UIShapeSkinGetBtn();
    ~UIShapeSkinGetBtn() override;

    uikit::Transition* tScaleShow = nullptr;

protected:
    void OnConstruct() override;

private:
    // A forward declaration is enough for this member because the constructor and destructor are
    // defined in the .cpp.
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
