/*
 * Declares the coin-rate component with an arrow image and two transitions, all null until
 * OnConstruct binds them.
 */
#pragma once
// "FinishCoinRateCom" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GImage;
class Transition;
}
class GameThemeControllerProxy;

class UIFinishCoinRateCom : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaar688a81";
    static std::unique_ptr<UIFinishCoinRateCom> CreateInstance();

    UIFinishCoinRateCom();
    ~UIFinishCoinRateCom() override;

    uikit::GImage* arrow = nullptr;
    uikit::Transition* tTurn = nullptr;
    // UIFinishGetCom has a transition of the same name, but each belongs to its own component.
    uikit::Transition* tScaleMax = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
