/*
 * Plays full-screen ads against a clock instead of a screen. ShowFullScreen records the ad and its
 * start time, and each Tick compares the time elapsed with the viewer's settings to fire the
 * click, the end of the countdown and the close. Nothing advances without Tick, whose time must
 * come from the same clock as ADUtil::realtimeSinceStartup.
 */
#include "game/admediation/HeadlessAdPresenter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/admediation/ADUtil.h"

bool HeadlessAdPresenter::ShowFullScreen(AD_TYPE type, const AdCreative& ad, Callbacks callbacks) {
    // One full-screen ad at a time; the refused caller's callbacks are dropped uncalled.
    if (_show) return false;
    eng::Log::Info(fmt::format("@HeadlessAdPresenter shows the {} \"{}\" with a countdown of {} s",
                               AdTypeFormat(type), ad.title, ad.countdownSec));
    _show = Show{type, ad, std::move(callbacks), ADUtil::realtimeSinceStartup()};
    return true;
}

bool HeadlessAdPresenter::ShowBanner(const AdCreative& ad, std::function<void()> clicked) {
    (void)clicked;
    _banner = ad.title;
    return true;
}

void HeadlessAdPresenter::HideBanner() { _banner.reset(); }

void HeadlessAdPresenter::Tick(float realtimeSinceStartup) {
    if (!_show) return;
    const float watched = realtimeSinceStartup - _show->startSec;
    if (_viewer.clickAfterSec >= 0 && !_show->clicked && watched >= _viewer.clickAfterSec) {
        _show->clicked = true;
        if (_show->callbacks.clicked) _show->callbacks.clicked();
    }
    // Leaving counts only before the countdown's end: with 5 s, a viewer leaving at 3 closes
    // without countdownFinished, while one set to 5 watches to the end.
    if (!_show->ended && _viewer.leaveAfterSec >= 0 && _viewer.leaveAfterSec < _show->ad.countdownSec &&
        watched >= _viewer.leaveAfterSec) {
        Close(watched);
        return;
    }
    if (!_show->ended && watched >= _show->ad.countdownSec) {
        _show->ended = true;
        if (_show->callbacks.countdownFinished) _show->callbacks.countdownFinished();
    }
    // With a 5 s countdown and the default viewer this closes at 6 s. A late tick at 7 s ends the
    // countdown and closes in the same call.
    if (_show->ended && watched >= _show->ad.countdownSec + _viewer.closeAfterEndSec) Close(watched);
}

void HeadlessAdPresenter::Close(float watchedSec) {
    eng::Log::Info(fmt::format("@HeadlessAdPresenter closes \"{}\" after {:.1f} s{}", _show->ad.title, watchedSec,
                               _show->ended ? "" : ", before its countdown ended"));
    // The callback is moved out and the show cleared before the call, so it may start another ad
    // at once.
    auto closed = std::move(_show->callbacks.closed);
    _show.reset();
    if (closed) closed();
}
