/*
 * Declares a frame around one list, whose pointer is null until OnConstruct.
 */
#pragma once
// "UpgradeSpeedFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GList;
}
class GameThemeControllerProxy;

class UIUpgradeSpeedFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaazzwd2t";
    static std::unique_ptr<UIUpgradeSpeedFrame> CreateInstance();

    UIUpgradeSpeedFrame();
    ~UIUpgradeSpeedFrame() override;

    uikit::GList* lstPlayerUpgrade = nullptr;

protected:
    void OnConstruct() override;

private:
    // Ties the proxy's lifetime to the frame, which hands it a raw pointer to itself.
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
