#pragma once
// Shows ads with no screen: a viewer "watches" each full-screen ad on the layer's clock,
// so headless runs and tests show ads for real. By default the viewer watches the
// countdown to its end (a video earns its reward) and closes a second later; it can also
// leave early, which earns nothing, and click. Banners just stay up until hidden.
#include <optional>
#include <string>

#include "game/admediation/AdPresenter.h"

class HeadlessAdPresenter final : public AdPresenter {
public:
    struct Viewer {
        float leaveAfterSec = -1;    // below 0: never leaves before the countdown ends
        float closeAfterEndSec = 1;  // how long after the countdown the close button is pressed
        float clickAfterSec = -1;    // below 0: never clicks
    };

    HeadlessAdPresenter() = default;
    explicit HeadlessAdPresenter(Viewer viewer) : _viewer(viewer) {}

    void SetViewer(Viewer viewer) { _viewer = viewer; }
    bool ShowFullScreen(AD_TYPE type, const AdCreative& ad, Callbacks callbacks) override;
    bool ShowBanner(const AdCreative& ad, std::function<void()> clicked) override;
    void HideBanner() override;
    void Tick(float realtimeSinceStartup) override;

    bool IsShowingFullScreen() const { return _show.has_value(); }
    // The banner's title while one is up.
    const std::optional<std::string>& Banner() const { return _banner; }

private:
    struct Show {
        AD_TYPE type;
        AdCreative ad;
        Callbacks callbacks;
        float startSec;
        bool ended = false;
        bool clicked = false;
    };
    void Close(float watchedSec);

    Viewer _viewer;
    std::optional<Show> _show;
    std::optional<std::string> _banner;
};
