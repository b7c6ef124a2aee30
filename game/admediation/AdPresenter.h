#pragma once
// What shows an ad on the screen: full-screen interstitials and rewarded videos over the
// game, and the banner strip at the bottom. The host hands one to the layer with its hooks:
// the toolkit window in a windowed game, HeadlessAdPresenter headless and in tests.
// Everything here runs on the main thread.
#include <functional>

#include "game/admediation/AdCreative.h"
#include "game/admediation/AdTypes.h"

class AdPresenter {
public:
    struct Callbacks {
        std::function<void()> countdownFinished; // the viewer watched ad.countdownSec: a video has earned its reward
        std::function<void()> clicked;           // any number of times
        std::function<void()> closed;            // exactly once, last; after the countdown or left early
    };

    virtual ~AdPresenter() = default;

    // Opens an INTERSTITIAL or VIDEO over the game. False, with no callback ever, when it
    // cannot (one is showing already).
    virtual bool ShowFullScreen(AD_TYPE type, const AdCreative& ad, Callbacks callbacks) = 0;
    // Puts the banner strip up, replacing one that is up; false when it cannot.
    virtual bool ShowBanner(const AdCreative& ad, std::function<void()> clicked) = 0;
    virtual void HideBanner() = 0;
    // The layer's clock, once a frame, for a presenter that has no frame of its own.
    virtual void Tick(float realtimeSinceStartup) { (void)realtimeSinceStartup; }
};
