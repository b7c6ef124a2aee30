#include "game/ui/windows/PreloadWindow.h"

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

namespace {

constexpr const char* kWhere = "@PreloadWindow";

} // namespace

PreloadWindow::PreloadWindow(const std::vector<std::any>&) : WindowExtend(typeid(PreloadWindow)) {
    fitType = FitScreen::FullScreen;
}

PreloadWindow::~PreloadWindow() {
    Unsubscribe();
    TimeManager::Remove(static_cast<const void*>(this));
}

void PreloadWindow::Dispose() {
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
    Message::AddListener(MsgType::THIRD_INITILIZED, Listener::Bind(this, &PreloadWindow::OnThirdInitilized));
    _subscribed = true;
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
            if (!alive.expired()) OnLoadUiResComplete();
        },
        true, "");
}

void PreloadWindow::OnLoadUiResComplete() {
    if (Disposed()) return;
    loadCount += 1;
    if (loadCount != PRELOAD_COUNT) return;
    if (!eng::SceneManager::Main().LoadScene(RACE_SCENE))
        eng::Log::Error(std::string(kWhere) + "->OnLoadUiResComplete the race scene \"" + RACE_SCENE +
                        "\" did not load; the race screen opens without a race");
    DelayClose();
}

void PreloadWindow::OnThirdInitilized(const std::any&) {
    DelayClose();
}

void PreloadWindow::DelayClose() {
    TimeManager::Add(DELAY_CLOSE_SECOND, [this] { PreloadFinish(); }, false, this);
}

void PreloadWindow::PreloadFinish() {
    // The services may be up before the package is: the race screen waits for the package.
    if (_finished || Disposed() || loadCount < PRELOAD_COUNT) return;
    _finished = true;
    Close();
    Message::Send(MsgType::PRELOAD_FINISH);
    WindowManager::Open(WindowId::KORVEL);
}
