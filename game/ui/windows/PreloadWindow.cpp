/*
 * Runs the start-up as a chain of callbacks: OnInit starts the package load, its completion loads
 * the race scene and starts a delay, and the end of the delay closes the window and opens the race
 * screen. PreloadFinish can also be reached from the THIRD_INITILIZED message, so loadCount and
 * _finished let it through once, and not before the package is in. The bar runs beside this:
 * _progress is the goal, and a tween moves _shownProgress towards it.
 */
#include "game/ui/windows/PreloadWindow.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/TimeManager.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/UITool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/preload/UIPreloadFrame.h"
#include "uikit/GGraph.h"
#include "uikit/GTween.h"
#include "uikit/GTweener.h"

namespace {

constexpr const char* kWhere = "@PreloadWindow";

} // namespace

PreloadWindow::PreloadWindow(const std::vector<std::any>&) : WindowExtend(typeid(PreloadWindow)) {
    fitType = FitScreen::FullScreen;
}

PreloadWindow::~PreloadWindow() {
    // The tween, the listener and the timer all hold a raw pointer to this window, so they are
    // cancelled here too, in case it is destroyed without Dispose.
    uikit::GTween::Kill(static_cast<const void*>(this));
    Unsubscribe();
    TimeManager::Remove(static_cast<const void*>(this));
}

void PreloadWindow::Dispose() {
    uikit::GTween::Kill(static_cast<const void*>(this));
    Unsubscribe();
    TimeManager::Remove(static_cast<const void*>(this));
    _uiPanel = nullptr;
    WindowExtend::Dispose();
}

void PreloadWindow::OnInit() {
    WindowExtend::OnInit();
    _uiPanel = dynamic_cast<UIPreloadFrame*>(ContentPane());
    // Without its picture the window still has its work to do.
    if (!_uiPanel) eng::Log::Error(std::string(kWhere) + "->OnInit the content is not a \"PreloadFrame\"");
    // The listener and the empty bar are set up before the load starts, so its callback finds them
    // ready however early it comes.
    Message::AddListener(MsgType::THIRD_INITILIZED, Listener::Bind(this, &PreloadWindow::OnThirdInitilized));
    _subscribed = true;
    ShowProgress(0.0f);
    LoadUiRes();
}

void PreloadWindow::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    Message::RemoveListener(MsgType::THIRD_INITILIZED, Listener::Bind(this, &PreloadWindow::OnThirdInitilized));
}

void PreloadWindow::LoadUiRes() {
    // The loader keeps the callback past this window; it must not outlive it.
    std::weak_ptr<bool> alive = _alive;
    UITool::LoadUIPackage(
        UIPackageName::LOBBY,
        [this, alive] {
            // Only this window owns _alive, so the weak pointer expires with it; the check must
            // come before any use of this. A window disposed but not yet destroyed is turned away
            // in OnLoadUiResComplete.
            if (!alive.expired()) OnLoadUiResComplete();
        },
        true, "");
}

void PreloadWindow::OnLoadUiResComplete() {
    if (Disposed()) return;
    loadCount += 1;
    // With PRELOAD_COUNT at 1 the first completion gives 0.5 * 1 / 1 = 0.5; the min keeps the
    // packages' share from passing 0.5.
    SetProgress(PACKAGES_PROGRESS * static_cast<float>(std::min(loadCount, PRELOAD_COUNT)) / PRELOAD_COUNT,
                PROGRESS_STEP_SECOND);
    // Tests for equality, so that a further completion would not load the scene a second time.
    if (loadCount != PRELOAD_COUNT) return;
    if (eng::SceneManager::Main().LoadScene(RACE_SCENE))
        SetProgress(SCENE_PROGRESS, PROGRESS_STEP_SECOND);
    else
        eng::Log::Error(std::string(kWhere) + "->OnLoadUiResComplete the race scene \"" + RACE_SCENE +
                        "\" did not load; the race screen opens without a race");
    DelayClose();
    // The last second fills the bar.
    SetProgress(1.0f, DELAY_CLOSE_SECOND);
}

void PreloadWindow::SetProgress(float progress, float seconds) {
    // The goal never moves back. The old tween is killed so that one at a time drives the bar, and
    // the new one starts from the shown value: a bar at 0.3 given the goal 1 runs on from 0.3
    // without a jump.
    _progress = std::max(_progress, progress);
    uikit::GTween::Kill(static_cast<const void*>(this));
    uikit::GTween::To(_shownProgress, _progress, seconds)
        .SetTarget(static_cast<const void*>(this))
        .OnUpdate([this](uikit::GTweener& tweener) { ShowProgress(tweener.Value()); });
}

void PreloadWindow::ShowProgress(float shown) {
    _shownProgress = shown;
    // The value is stored before this check, so the progress keeps moving even when there is no
    // picture to draw it on.
    if (!_uiPanel || !_uiPanel->imgProgress || !_uiPanel->imgProgressBg) return;
    // The bar is never narrower than it is high: on a track of 400 by 20, shown 0 gives a width of
    // 20 and shown 0.5 gives 200.
    const uikit::Vec2 track = _uiPanel->imgProgressBg->Size();
    // A sliver stays at 0 so that the bar reads as a bar from the first frame.
    _uiPanel->imgProgress->SetSize(std::max(track.y, track.x * shown), track.y);
}

void PreloadWindow::OnThirdInitilized(const std::any&) {
    DelayClose();
}

void PreloadWindow::DelayClose() {
    // The last argument is the key by which Dispose and the destructor remove the timer. Both the
    // load and the services come through here, so PreloadFinish has to stand being called twice.
    TimeManager::Add(DELAY_CLOSE_SECOND, [this] { PreloadFinish(); }, false, this);
}

// When the services' timer ends before the package is in, this returns with _finished still false,
// and the timer started by the load does the work later.
void PreloadWindow::PreloadFinish() {
    // The services may be up before the package is: the race screen waits for the package.
    if (_finished || Disposed() || loadCount < PRELOAD_COUNT) return;
    // Set before Close and Send, so that a call coming back through either of them is turned away.
    _finished = true;
    Close();
    Message::Send(MsgType::PRELOAD_FINISH);
    WindowManager::Open(WindowId::KORVEL);
}
