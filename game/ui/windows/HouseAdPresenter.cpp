/*
 * Puts ads on the UI root: a full-screen window that this object owns and a banner strip that the
 * root owns and a weak reference tracks. The two share the screen, so opening the window hides the
 * banner, and the wrapped closed callback shows it again. Tick drives the window's countdown,
 * keeps it on top and frees it in stages after it closes, so it has to be called regularly.
 */
#include "game/ui/windows/HouseAdPresenter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/admediation/ADUtil.h"
#include "game/ui/framework/lobby/UIHouseAdBanner.h"
#include "game/ui/windows/HouseAdWindow.h"
#include "uikit/GGraph.h"
#include "uikit/GLoader.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"

namespace {

// The lowest byte is ignored and the colour is opaque: 0xFF8000FF gives red 1.0, green 128/255 or
// about 0.5, and blue 0.
uikit::Color FromRgba(unsigned rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, 1.0f};
}

} // namespace

HouseAdPresenter::HouseAdPresenter() = default;

HouseAdPresenter::~HouseAdPresenter() { HideBanner(); }

HouseAdPresenter* HouseAdPresenter::Current() {
    return dynamic_cast<HouseAdPresenter*>(ADUtil::Hooks().presenter.get());
}

// A closed window can stay in _window until the next Tick, so holding one is not enough to count
// as showing.
HouseAdWindow* HouseAdPresenter::Showing() const { return _window && !_window->Closed() ? _window.get() : nullptr; }

UIHouseAdBanner* HouseAdPresenter::Banner() const { return dynamic_cast<UIHouseAdBanner*>(_banner.Get()); }

// Returns false, with no callback called, when an ad is already up or the window cannot be made.
// The closed wrapper looks the banner up when it runs, so a banner made or removed during the ad
// is handled.
bool HouseAdPresenter::ShowFullScreen(AD_TYPE type, const AdCreative& ad, Callbacks callbacks) {
    if (Showing()) return false;
    // The banner gives way to the full-screen ad and comes back with its close.
    callbacks.closed = [this, closed = std::move(callbacks.closed)] {
        if (UIHouseAdBanner* banner = Banner()) banner->SetVisible(true);
        if (closed) closed();
    };
    auto window = HouseAdWindow::Create(type, ad, std::move(callbacks), ADUtil::realtimeSinceStartup());
    if (!window) return false;
    // A window closed since the last Tick may still be here, and this call may come from its
    // closed callback, so it is set aside instead of destroyed.
    _retired = std::move(_window);
    _window = std::move(window);
    _window->Show();
    if (UIHouseAdBanner* banner = Banner()) banner->SetVisible(false);
    eng::Log::Info(fmt::format("@HouseAdPresenter shows the {} \"{}\" with a countdown of {} s", AdTypeFormat(type),
                               ad.title, ad.countdownSec));
    return true;
}

bool HouseAdPresenter::ShowBanner(const AdCreative& ad, std::function<void()> clicked) {
    UIHouseAdBanner* banner = Banner();
    if (!banner) {
        auto made = UIHouseAdBanner::CreateInstance();
        if (!made) return false;
        uikit::GRoot& root = uikit::GRoot::Inst();
        made->SetSize(root.Width(), made->Height());
        made->SetPosition(0, root.Height() - made->Height());
        made->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Width, root.Size());
        made->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Bottom, root.Size());
        made->SetSortingOrder(BANNER_SORTING_ORDER);
        banner = made.get();
        // A banner made during a full-screen ad starts hidden; that ad's closed callback shows it.
        banner->SetVisible(!Showing());
        root.AddChild(std::move(made));
        _banner = banner->Ref();
    }
    if (banner->imgBg) banner->imgBg->SetColor(FromRgba(ad.colour));
    if (banner->lblTitle) banner->lblTitle->SetText(ad.title);
    if (banner->lblText) banner->lblText->SetText(ad.text);
    if (banner->frmClick) {
        // The strip is reused for later ads, so the previous ad's handler has to go or one click
        // would report both.
        banner->frmClick->onClick.Clear();
        banner->frmClick->onClick.Add([clicked](uikit::EventContext&) {
            if (clicked) clicked();
        });
    }
    return true;
}

void HouseAdPresenter::HideBanner() {
    if (uikit::GObject* banner = _banner.Get())
        if (uikit::GComponent* parent = banner->Parent()) parent->RemoveChild(banner);
    _banner = {};
}

// Freeing takes two ticks: the first after the close moves the window to _retired, the next
// destroys it.
void HouseAdPresenter::Tick(float realtimeSinceStartup) {
    _retired.reset();
    if (!_window) return;
    if (_window->Closed()) {
        _retired = std::move(_window);
        return;
    }
    // A window opened under the ad goes under it again.
    if (uikit::GRoot* root = _window->StageRoot(); root && root->TopWindow() != _window.get())
        root->BringToFront(*_window);
    _window->Tick(realtimeSinceStartup);
}
