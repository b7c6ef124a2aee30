/*
 * Declares the frame's parts as raw pointers that start null and are filled in OnConstruct; the
 * destructor deletes none of them.
 */
#pragma once
// "RateFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GComponent;
class GGraph;
class GImage;
class GList;
class Transition;
}
class GameThemeControllerProxy;
class UIWindowBase;

class UIRateFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1p";
    static std::unique_ptr<UIRateFrame> CreateInstance();

    UIRateFrame();
    ~UIRateFrame() override;

    // OnConstruct finds these parts by string, so renaming one in the UI package means changing
    // the string there too.
    uikit::GGraph* imgBg = nullptr;
    UIWindowBase* frame = nullptr;
    uikit::GComponent* btnRate = nullptr;
    uikit::GList* lstStar = nullptr;
    uikit::GImage* imgFinger = nullptr;
    uikit::Transition* tFadeIn = nullptr;
    uikit::Transition* tGuide = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
