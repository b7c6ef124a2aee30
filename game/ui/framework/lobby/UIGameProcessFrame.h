/*
 * Declares the progress component with a bar, one image for the player and three for others, all
 * null until OnConstruct runs.
 */
#pragma once
// "GameProcessFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GImage;
}
class GameThemeControllerProxy;

class UIGameProcessFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1a";
    static std::unique_ptr<UIGameProcessFrame> CreateInstance();

    UIGameProcessFrame();
    ~UIGameProcessFrame() override;

    uikit::Controller* ctrlState = nullptr;
    uikit::GImage* imgBar = nullptr;
    // Numbering starts at 1 and ends at 3, so a zero-based index i corresponds to imgOther(i+1).
    uikit::GImage* imgOther1 = nullptr;
    uikit::GImage* imgOther2 = nullptr;
    uikit::GImage* imgOther3 = nullptr;
    uikit::GImage* imgSelf = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
