/*
 * Runs a chain of two timers: OnInit starts the one for the ad, OnShowAd the one for closing. Both
 * carry the window as owner, so one Remove cancels whichever is pending. An empty placement name
 * skips the ad, but the window still closes after 1 + 2 = 3 seconds.
 */
#include "game/ui/windows/AdBreakWindow.h"

#include "engine/core/Log.h"
#include "game/app/TimeManager.h"
#include "game/services/AdLabor.h"

AdBreakWindow::AdBreakWindow(const std::vector<std::any>& values) : WindowExtend(typeid(AdBreakWindow)) {
    fitType = FitScreen::FullScreen;
    useModal = true;
    const std::string* name = values.empty() ? nullptr : std::any_cast<std::string>(&values[0]);
    if (!name) eng::Log::Error("@AdBreakWindow opened without a placement name; it shows nothing");
    if (name) _sceneName = *name;
}

AdBreakWindow::~AdBreakWindow() { TimeManager::Remove(this); }

void AdBreakWindow::Dispose() {
    TimeManager::Remove(this);
    WindowExtend::Dispose();
}

void AdBreakWindow::OnInit() {
    WindowExtend::OnInit();
    TimeManager::Add(SHOW_DELAY_SEC, [this] { OnShowAd(); }, false, this);
}

void AdBreakWindow::OnShowAd() {
    if (!_sceneName.empty()) AdLabor::ShowInterAd(_sceneName, false);
    TimeManager::Add(CLOSE_DELAY_SEC, [this] { Close(); }, false, this);
}
