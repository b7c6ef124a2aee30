/*
 * Declares a button whose part pointers start null and are filled by OnConstruct, so code must not
 * use them before that has run.
 */
#pragma once
// "ChangeShapeBtn" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GButton.h"

namespace uikit {
class Controller;
}
class GameThemeControllerProxy;
class UIGuideFingerCom;

class UIChangeShapeBtn : public uikit::GButton {
public:
    static constexpr const char* URL = "ui://tfa86gaapesr2b";
    static std::unique_ptr<UIChangeShapeBtn> CreateInstance();

    UIChangeShapeBtn();
    ~UIChangeShapeBtn() override;

    uikit::Controller* ctrlState = nullptr;
    uikit::Controller* ctrlShape = nullptr;
    uikit::Controller* ctrlSkin = nullptr;
    // Nested component with its own tClick transition; this class holds the pointer without
    // deleting it.
    UIGuideFingerCom* guideFinger = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
