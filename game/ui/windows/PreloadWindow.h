#pragma once
// The first screen of a launch (and of an interface restart): it loads the UI package
// "Lobby", then the race scene "Demo", and a second later closes, sends PRELOAD_FINISH and
// opens the race screen. THIRD_INITILIZED (the services are up) also starts that second,
// but the race screen never opens before the package and the race scene are there.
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

    explicit PreloadWindow(const std::vector<std::any>& values);
    ~PreloadWindow() override;
    void Dispose() override;

    UIPreloadFrame* Panel() const { return _uiPanel; }
    int loadCount = 0;

protected:
    void OnInit() override;

private:
    void LoadUiRes();
    void OnLoadUiResComplete();
    void OnThirdInitilized(const std::any& payload);
    void DelayClose();
    void PreloadFinish();
    void Unsubscribe();

    UIPreloadFrame* _uiPanel = nullptr;
    bool _subscribed = false;
    bool _finished = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
