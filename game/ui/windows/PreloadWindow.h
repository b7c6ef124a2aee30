#pragma once
// The first screen of a launch (and of an interface restart): it loads the UI package
// "Lobby", then the race scene "Demo", and a second later closes, sends PRELOAD_FINISH and
// opens the race screen. THIRD_INITILIZED (the services are up) also starts that second,
// but the race screen never opens before the package and the race scene are there.
//
// Its bar shows how far the start-up has come: the package, then the race scene, then the
// last second filling it up.
//
// Driven by opening it: WindowManager::Open(WindowId::PRELOAD) once the windows are
// registered; the rest follows on the UI ticks and the timers.
#include <any>
#include <memory>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class UIPreloadFrame;

class PreloadWindow : public WindowExtend {
public:
    static constexpr int PRELOAD_COUNT = 1;
    static constexpr float DELAY_CLOSE_SECOND = 1.0f;
    static constexpr const char* RACE_SCENE = "Demo";
    // The bar's share for the packages loaded and for the race scene; the delayed close fills the rest.
    static constexpr float PACKAGES_PROGRESS = 0.5f;
    static constexpr float SCENE_PROGRESS = 0.8f;
    static constexpr float PROGRESS_STEP_SECOND = 0.2f;

    explicit PreloadWindow(const std::vector<std::any>& values);
    ~PreloadWindow() override;
    void Dispose() override;

    UIPreloadFrame* Panel() const { return _uiPanel; }
    int loadCount = 0;
    // How far the start-up has come (0 to 1), and what the bar shows on its way there.
    float Progress() const { return _progress; }
    float ShownProgress() const { return _shownProgress; }

protected:
    void OnInit() override;

private:
    void LoadUiRes();
    void OnLoadUiResComplete();
    void OnThirdInitilized(const std::any& payload);
    void DelayClose();
    void PreloadFinish();
    void Unsubscribe();
    void SetProgress(float progress, float seconds);
    void ShowProgress(float shown);

    UIPreloadFrame* _uiPanel = nullptr;
    bool _subscribed = false;
    bool _finished = false;
    float _progress = 0.0f;
    float _shownProgress = 0.0f;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
