/*
 * Declares the level-edit component with three text inputs, a button and a text field, all null
 * until OnConstruct runs.
 */
#pragma once
// "LevelEditCom" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GButton;
class GTextField;
class GTextInput;
}
class GameThemeControllerProxy;

class UILevelEditCom : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaav4c52a";
    static std::unique_ptr<UILevelEditCom> CreateInstance();

    UILevelEditCom();
    ~UILevelEditCom() override;

    // Holds text and not a number, so a caller must convert and range-check the input before using
    // it as a level.
    uikit::GTextInput* lblLevel = nullptr;
    uikit::GButton* btnChange = nullptr;
    uikit::GTextInput* lblCoin = nullptr;
    uikit::GTextInput* lblSkin = nullptr;
    uikit::GTextField* lblPosZ = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
