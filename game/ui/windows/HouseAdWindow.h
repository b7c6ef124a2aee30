#pragma once
// A full-screen house ad over the game: the ad's card on a dimmed screen with a countdown
// on the ad layer's clock (real time, so it runs on while the game is paused). When the
// countdown ends a video has earned its reward and the close button appears; a tap on the
// card or on "Play now" is a click. Modal, so nothing under it takes a tap or a key while
// it is up. Escape, Space and Enter close it once the close button shows.
#include <memory>

#include "game/admediation/AdCreative.h"
#include "game/admediation/AdPresenter.h"
#include "game/admediation/AdTypes.h"
#include "uikit/GWindow.h"

class UIHouseAdFrame;

class HouseAdWindow final : public uikit::GWindow {
public:
    // False, with nothing built, when the Lobby package has no "HouseAdFrame".
    static std::unique_ptr<HouseAdWindow> Create(AD_TYPE type, const AdCreative& ad, AdPresenter::Callbacks callbacks,
                                                 float startSec);
    // Closed before its countdown ended (the game went away under it): still reports its close.
    ~HouseAdWindow() override;

    // The layer's clock: counts down, and ends the countdown once.
    void Tick(float realtimeSinceStartup);
    // The close button, when it shows; closes and reports.
    void OnClickClose();
    bool Closable() const { return _ended; }
    bool Closed() const { return _closed; }
    AD_TYPE Type() const { return _type; }
    int SecondsLeft() const { return _secondsLeft; }
    UIHouseAdFrame* Panel() const { return _panel; }

private:
    HouseAdWindow(AD_TYPE type, const AdCreative& ad, AdPresenter::Callbacks callbacks, float startSec);
    void Build(std::unique_ptr<UIHouseAdFrame> panel);
    void OnClickAd();
    void Close();

    AD_TYPE _type;
    AdCreative _ad;
    AdPresenter::Callbacks _callbacks;
    float _startSec;
    int _secondsLeft = -1;
    bool _ended = false;
    bool _closed = false;
    UIHouseAdFrame* _panel = nullptr;
};
