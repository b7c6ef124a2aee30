#pragma once
// The game in a window: the SDL platform, the GL renderer, sound on SDL's audio device, and the
// race screen over the race scene on the real clock at 45 frames a second. With --autoplay
// the screen bot plays (taps on the screens, the player bot's shapes on the shape buttons).
// It also takes the PNG screenshot of --screenshot (on a fixed frame clock, so the picture
// is the same on any machine) and runs the frame benchmark of --bench-frames. One at a
// time per process.
#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FrameStats.h"
#include "engine/platform/WindowSettings.h"
#include "game/main/GameStartup.h"

namespace eng {
class FrameLoop;
class GlRenderer;
class ImGuiLayer;
class SdlAudioBackend;
class SdlPlatform;
class SuspendableTimeSource;
class VirtualTimeSource;
} // namespace eng
namespace uikit {
class UiStage;
}
class LiveReload;
class ScreenBot;
class Debugger;

class WindowedGame {
public:
    struct Options {
        std::filesystem::path packageRoot;
        std::filesystem::path overlayRoot;
        std::filesystem::path dataDir;
        std::optional<uint32_t> seed;
        int level = 0; // 0: the saved level
        bool autoplay = false;
        float mistakes = 0.0f; // how often the bot taps a wrong shape
        eng::WindowSettings window;
        std::string screenshot; // empty: none
        double screenshotAt = 0.0; // seconds after the first race started (after launch while none has)
        int benchFrames = 0; // 0: play until the window closes
        std::optional<GameStartup::Services> services;
        // The debug console over the game from the start; F12 shows and hides it in
        // development builds either way.
        bool debugConsole = false;
        // Non-empty: the console opens full size at this tab ("Console" ... "Environment").
        std::string debugTab;
        std::string langue; // --lang: this run only
        // The overlay watched: a changed table or template is checked and taken (LiveReload).
        bool watch = false;
        // Stores the larger-text, higher-contrast switch (ReadableUi); none keeps the stored one.
        std::optional<bool> readableUi;
        // Non-empty: this replay file plays once the race screen is up.
        std::string replay;
        // The pad's glyphs from the start, as if a pad were in use (for screenshots).
        bool showPad = false;
    };

    explicit WindowedGame(Options options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Opens the window and starts the game from its first scene (the preload window shows on
    // the first frame); false (with a line on stderr) when there is no display, no GL 3.3,
    // or the first scene or the game data cannot be loaded.
    bool Open();
    // Plays the start-up's frames until the race screen is open over the race scene; false
    // when it does not come within HeadlessGame's limit. Run goes on from there, and the
    // screenshot's time counts from there too.
    bool RunStartup();
    // Plays until the window closes, the screenshot is written or the benchmark is done;
    // the process exit code.
    int Run();

    const eng::FrameStats& Stats() const { return _stats; }

private:
    void OnShowFinish(const std::any& payload);
    void UpdateTitle();
    void OnSuspend(bool suspended);
    void RunOneFrame();
    void PrintBenchReport() const;
    void OpenDebugConsole();
    // ImGui and the console's fonts, when the console first shows; false when they can't start.
    bool StartImGui();
    // The toast that progress will not be kept, once the race screen is up.
    void TellSaveProblem();
    void StartWatch();
    // The replay of --replay, once the race screen is there to show it.
    void StartReplay();

    Options _options;
    std::unique_ptr<eng::FrameLoop> _loop;
    eng::SdlPlatform* _platform = nullptr;
    std::unique_ptr<eng::GlRenderer> _renderer;
    std::unique_ptr<uikit::UiStage> _ui;
    eng::SdlAudioBackend* _mixer = nullptr;
    std::shared_ptr<eng::SuspendableTimeSource> _realTime;
    std::shared_ptr<eng::VirtualTimeSource> _frameTime;
    std::unique_ptr<ScreenBot> _bot;
    std::unique_ptr<LiveReload> _watch;
    std::unique_ptr<eng::ImGuiLayer> _imgui;
    Debugger* _debugger = nullptr;
    bool _imguiFailed = false;
    bool _saveProblemToTell = false;
    bool _replayToStart = false;
    int _level = 0;
    int _titleLevel = 0;
    // Game seconds when the first race started; below 0 before.
    double _raceBegin = -1.0;
    // Where the screenshot time of a run without the bot counts from: the start, or RunStartup.
    double _shotFrom = 0.0;
    int _races = 0;
    double _firstFrameSeconds = -1.0;
    uint64_t _raceScreenFrame = 0;
    eng::FrameStats _stats;
};
