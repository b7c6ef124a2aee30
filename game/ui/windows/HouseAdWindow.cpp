/*
 * Runs one full-screen ad from its countdown to its close. Create builds the panel and the window
 * around it, then the owner calls Tick with the current time until the countdown runs out, which
 * unlocks closing and reports countdownFinished. Clicks on the ad are reported at any point while
 * it is open and leave it open. Close hides the window and reports closed; the object itself stays
 * until its owner frees it.
 */
#include "game/ui/windows/HouseAdWindow.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/ui/framework/lobby/UIHouseAdFrame.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/GLoader.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/Transition.h"

namespace {

// These indexes must match the page order of the panel's ctrlClose and, below, ctrlType
// controllers.
constexpr int kPageCounting = 0, kPageClosable = 1;
constexpr int kPageInterstitial = 0, kPageVideo = 1;

// The racer of the house ad, picked by its title so the same ad always shows the same one.
constexpr std::array<const char*, 6> kPictures = {"pic_car", "pic_boat", "pic_plane", "pic_bike", "pic_wing",
                                                  "pic_snowmobile"};

uikit::Color FromRgba(unsigned rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, 1.0f};
}

} // namespace

// startSec must come from the same clock as the times given to Tick. The panel is made first, so a
// failure returns null before there is a window whose destructor would call the closed callback.
std::unique_ptr<HouseAdWindow> HouseAdWindow::Create(AD_TYPE type, const AdCreative& ad,
                                                     AdPresenter::Callbacks callbacks, float startSec) {
    auto panel = UIHouseAdFrame::CreateInstance();
    if (!panel) {
        eng::Log::Warning("@HouseAdWindow no \"HouseAdFrame\" in the Lobby package; \"" + ad.title + "\" cannot show");
        return nullptr;
    }
    std::unique_ptr<HouseAdWindow> window(new HouseAdWindow(type, ad, std::move(callbacks), startSec));
    window->Build(std::move(panel));
    return window;
}

HouseAdWindow::HouseAdWindow(AD_TYPE type, const AdCreative& ad, AdPresenter::Callbacks callbacks, float startSec)
    : _type(type), _ad(ad), _callbacks(std::move(callbacks)), _startSec(startSec) {}

HouseAdWindow::~HouseAdWindow() {
    if (!_closed) Close();
}

void HouseAdWindow::Build(std::unique_ptr<UIHouseAdFrame> panel) {
    uikit::GRoot& root = uikit::GRoot::Inst();
    SetName("HouseAdWindow");
    SetModal(true);
    SetSize(root.Width(), root.Height());
    AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Width, root.Size());
    AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Height, root.Size());
    // The raw pointer is taken before SetContentPane receives ownership of the panel.
    _panel = panel.get();
    SetContentPane(std::move(panel));
    _panel->SetSize(Width(), Height());

    if (_panel->ctrlType) _panel->ctrlType->SetSelectedIndex(_type == AD_TYPE::VIDEO ? kPageVideo : kPageInterstitial);
    if (_panel->ctrlClose) _panel->ctrlClose->SetSelectedIndex(kPageCounting);
    if (_panel->imgCard) _panel->imgCard->SetColor(FromRgba(_ad.colour));
    if (_panel->lblTitle) _panel->lblTitle->SetText(_ad.title);
    if (_panel->lblText) _panel->lblText->SetText(_ad.text);
    // The remainder picks the entry: a hash of 14 gives 14 % 6 = 2, which is pic_plane.
    if (_panel->ldrPic)
        _panel->ldrPic->SetUrl(std::string("ui://Lobby/") +
                               kPictures[std::hash<std::string>()(_ad.title) % kPictures.size()]);
    if (_panel->frmClick) _panel->frmClick->onClick.Add([this](uikit::EventContext&) { OnClickAd(); });
    if (_panel->btnPlay) _panel->btnPlay->onClick.Add([this](uikit::EventContext&) { OnClickAd(); });
    if (_panel->btnClose) _panel->btnClose->onClick.Add([this](uikit::EventContext&) { OnClickClose(); });
    // The keys share the button's handler, so they cannot skip the countdown either.
    for (const eng::KeyCode key : {eng::KeyCode::Escape, eng::KeyCode::Space, eng::KeyCode::Return})
        BindKey(static_cast<int>(key), [this] { OnClickClose(); });
    if (_panel->tShow) _panel->tShow->Play();
    // Rounded up, so 4.5 seconds starts at 5 and the label reaches 0 only when no time is left.
    _secondsLeft = static_cast<int>(std::ceil(_ad.countdownSec));
    if (_panel->lblCountdown) _panel->lblCountdown->SetText(std::to_string(_secondsLeft));
}

// Time left is worked out from the start time, not summed per call, so uneven ticks add no drift.
// With a start at 10, a countdown of 5 and a current time of 12.4, 2.6 seconds are left: the label
// shows 3 and the bar is filled to 0.52.
void HouseAdWindow::Tick(float realtimeSinceStartup) {
    if (_closed || !_panel) return;
    const float watched = std::max(0.0f, realtimeSinceStartup - _startSec);
    const float left = std::max(0.0f, _ad.countdownSec - watched);
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds != _secondsLeft) {
        _secondsLeft = seconds;
        if (_panel->lblCountdown) _panel->lblCountdown->SetText(std::to_string(seconds));
    }
    // A countdown of zero would divide by zero, so the bar is simply empty; such an ad ends on its
    // first Tick.
    if (_panel->imgBar) _panel->imgBar->SetFillAmount(_ad.countdownSec > 0 ? left / _ad.countdownSec : 0.0f);
    if (_ended || left > 0) return;
    // Set before the callback, so countdownFinished is reported once however often Tick runs
    // afterwards.
    _ended = true;
    if (_panel->ctrlClose) _panel->ctrlClose->SetSelectedIndex(kPageClosable);
    eng::Log::Info(fmt::format("@HouseAdWindow \"{}\" watched for its {} s; the close button shows", _ad.title,
                               _ad.countdownSec));
    if (_callbacks.countdownFinished) _callbacks.countdownFinished();
}

void HouseAdWindow::OnClickAd() {
    if (_closed) return;
    eng::Log::Info("@HouseAdWindow \"" + _ad.title + "\" clicked");
    if (_callbacks.clicked) _callbacks.clicked();
}

void HouseAdWindow::OnClickClose() {
    if (!_ended || _closed) return;
    Close();
}

// Setting _closed first makes a second click or a later Tick do nothing. The closed callback is
// moved to a local and the others are dropped before it runs, so it may start another ad while
// this one holds no callbacks. It also runs when the window goes before its countdown ended;
// countdownFinished is what marks a full watch.
void HouseAdWindow::Close() {
    _closed = true;
    eng::Log::Info(fmt::format("@HouseAdWindow closes \"{}\"{}", _ad.title,
                               _ended ? "" : " before its countdown ended"));
    HideImmediately();
    auto closed = std::move(_callbacks.closed);
    _callbacks = {};
    if (closed) closed();
}
