#pragma once
// The windowed game's ad screen: full-screen ads in a HouseAdWindow over every window, the
// banner as a strip along the bottom of the screen. One full-screen ad at a time. Main
// thread only.
#include <memory>

#include "game/admediation/AdPresenter.h"
#include "uikit/GObject.h"

class HouseAdWindow;
class UIHouseAdBanner;

class HouseAdPresenter final : public AdPresenter {
public:
    static constexpr int BANNER_SORTING_ORDER = 500; // over the windows, under the tips

    HouseAdPresenter();
    ~HouseAdPresenter() override;

    bool ShowFullScreen(AD_TYPE type, const AdCreative& ad, Callbacks callbacks) override;
    bool ShowBanner(const AdCreative& ad, std::function<void()> clicked) override;
    void HideBanner() override;
    void Tick(float realtimeSinceStartup) override;

    // The full-screen ad while it is up.
    HouseAdWindow* Showing() const;
    UIHouseAdBanner* Banner() const;
    // The presenter the ad layer uses now, if it is this kind.
    static HouseAdPresenter* Current();

private:
    std::unique_ptr<HouseAdWindow> _window;
    // A closed window is freed on the next tick, not inside its own click.
    std::unique_ptr<HouseAdWindow> _retired;
    uikit::GObjectRef _banner;
};
