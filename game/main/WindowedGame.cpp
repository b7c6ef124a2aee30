/*
 * Open builds the game from the bottom up (saved progress, platform, clock, loop, sound, renderer,
 * UI, first scene), and the destructor takes it down in an order that keeps each part alive while
 * another still points at it. RunStartup and Run both go through RunOneFrame, which runs the loop
 * once and measures it. A screenshot run steps a virtual clock by hand before each frame; other
 * runs use a real clock that stops on suspend. Work that must wait for the race screen is only
 * flagged in Open, then tried after each frame in Run until it is done.
 */
#include "game/main/WindowedGame.h"

#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"
#include "engine/core/TimeSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/ImGuiLayer.h"
#include "engine/platform/Input.h"
#include "engine/platform/ProcessStats.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SuspendableTimeSource.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Debugger.h"
#include "game/app/GMInstructionManager.h"
#include "game/app/GlobalData.h"
#include "game/app/Message.h"
#include "game/main/GameStartup.h"
#include "game/main/LiveReload.h"
#include "game/main/HeadlessGame.h"
#include "game/main/ScreenBot.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/RaceEvents.h"
#include "game/race/Replay.h"
#include "game/services/AdAgent.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/HouseAdPresenter.h"
#include "game/ui/windows/ReadableUi.h"
#include "uikit/render/UiStage.h"

namespace {

constexpr const char* kIconPath = "Icons/korvel";
// The console's labels are Chinese; the font covers Latin too.
constexpr const char* kConsoleFont = "Noto Sans CJK SC";
#ifdef KORVEL_DEVELOPMENT
// A constant instead of a macro, so the code below is compiled in both kinds of build and tests it
// as a plain value.
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

// The step a screenshot run moves its clock by before each frame, in seconds: at 45 frames a
// second about 0.0222.
constexpr double kFrameSeconds = 1.0 / eng::FrameLoop::kDefaultFrameRate;
// The bot looks at each screen this long before it taps, so a watcher sees it too.
constexpr double kAutoplayThinkSeconds = 1.5;
// The first frames upload every mesh and compile the shaders; the benchmark reports them
// apart from the race's steady frames.
constexpr size_t kBenchWarmupFrames = 3;

// The steady clock doesn't jump when the system time is changed. Its zero point is arbitrary, so
// only differences between two readings mean anything.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

WindowedGame::WindowedGame(Options options) : _options(std::move(options)) {
    // A benchmark has to get through its races with nobody at the controls, so it brings in the
    // bot even when autoplay was not asked for.
    if (_options.benchFrames > 0) _options.autoplay = true;
    // A screenshot is a picture of one race: the same every time unless a seed is given.
    if (!_options.screenshot.empty() && !_options.seed) _options.seed = 1;
}

// Open may have returned false at an early step, so the loop and the renderer can still be null
// here.
WindowedGame::~WindowedGame() {
    if (_loop) Message::RemoveListener(RaceEvent::SHOW_FINISH, Listener::Bind(this, &WindowedGame::OnShowFinish));
    // The bot holds a reference to the loop, so it goes well before the loop is reset.
    _bot.reset();
    _watch.reset();
    // The overlay's function reads _debugger and _imgui through this object, so it is taken away
    // before either of them goes.
    if (_renderer) _renderer->SetOverlay(nullptr);
    // Sources stop their voices as the scenes go, before the mixer closes; meshes leave the
    // GPU before the context does.
    GameStartup::Stop();
    // The backend was handed over in Open and _mixer only points at it, so the pointer is cleared
    // together with it.
    eng::AudioBackend::SetCurrent(nullptr);
    _mixer = nullptr;
    _imgui.reset();
    // The renderer was given a plain pointer to the UI stage in Open, so it goes before _ui does.
    _renderer.reset();
    _ui.reset();
    eng::GlProgramCache::SetDirectory({});
    _platform = nullptr;
    _loop.reset();
    // The main clock is shared by the whole process and outlives this object, so it lets go of the
    // time source last, once the loop has gone.
    eng::Clock::Main().SetSource(nullptr);
}

// Each failure returns at once and leaves whatever is already built to the destructor. RunStartup
// and Run use the loop and the renderer without testing them, so they may be called only after
// this has returned true.
bool WindowedGame::Open() {
    // Before the window, so a player who starts it from a terminal reads why first.
    const std::string saveProblem = GameStartup::OpenStore(_options.dataDir);
    if (!saveProblem.empty()) {
        std::fprintf(stderr, "korvel: progress can't be saved: %s\nkorvel: the game runs, but this run's progress "
                             "will be lost when you quit (see --data-dir)\n",
                     eng::Log::Printable(saveProblem).c_str());
        // Not a reason to stop. No screen exists yet to show the message on, so TellSaveProblem
        // picks the flag up later.
        _saveProblemToTell = true;
    }
    auto platform = eng::SdlPlatform::Open(_options.window);
    if (!platform) {
        std::fprintf(stderr, "korvel: no window could be opened (no display or no OpenGL 3.3); "
                             "korvel --headless plays without one\n");
        return false;
    }
    // Taken before the platform is moved into GameStartup::Start below; after that the local
    // pointer is empty and only _platform reaches it.
    _platform = platform.get();
    if (auto icon = eng::Resources::Resolve(kIconPath, {".png"})) _platform->SetIcon(icon->string());
    else eng::Log::Warning(std::string("@WindowedGame no window icon: ") + kIconPath + ".png is not in the package");
    _platform->SetSuspendHandler([this](bool suspended) { OnSuspend(suspended); });
    // Just one of _frameTime and _realTime gets set. The rest of the class tests them to tell a
    // screenshot run from one on the real clock.
    std::shared_ptr<eng::TimeSource> time;
    if (!_options.screenshot.empty()) {
        // One frame of the target rate per frame, however long the software renderer takes.
        _frameTime = std::make_shared<eng::VirtualTimeSource>();
        time = _frameTime;
    } else {
        _realTime = std::make_shared<eng::SuspendableTimeSource>();
        time = _realTime;
    }
    _loop = GameStartup::Start({_options.packageRoot, _options.overlayRoot, _options.dataDir, _options.seed,
                                _options.services, _options.langue, true},
                               std::move(platform), std::move(time));

    if (auto mixer = eng::SdlAudioBackend::TryCreate()) {
        // Without an audio device _mixer stays null and the game still starts; code that uses
        // _mixer has to test it first.
        _mixer = mixer.get();
        eng::AudioBackend::SetCurrent(std::move(mixer));
    }
    // Beside the progress, so that every start after the first links the saved programs.
    eng::GlProgramCache::SetDirectory(_options.dataDir / "shaders");
    // Needs the GL context of the window opened above, and comes after the cache directory is set
    // so that its own programs can come from there.
    _renderer = std::make_unique<eng::GlRenderer>();
    if (!_renderer->Ready()) {
        std::fprintf(stderr, "korvel: the shaders did not build on this GL driver (run with --verbose)\n");
        return false;
    }
    // A choice from the command line is stored first, so that Apply already works from it.
    if (_options.readableUi) ReadableUi::Set(*_options.readableUi);
    ReadableUi::Apply();
    _ui = GameStartup::StartUi(*_loop, true);
    _renderer->SetLayer2D(_ui.get());
    if (_options.debugConsole || kDevelopmentBuild) OpenDebugConsole();
    // While the window is suspended the loop's frames may go on, but nothing is drawn.
    _loop->SetRender([this] {
        if (!_platform->Suspended()) _renderer->RenderFrame();
    });

    // The start-up runs from the first scene: its components awake now, and the preload
    // window, on the first frame, takes the game to the race scene and the race screen.
    if (!GameStartup::LoadFirstScene()) {
        std::fprintf(stderr,
                     "korvel: the first scene could not be loaded (run with --verbose for the reason)\n");
        return false;
    }
    // After GameInit's 45 a second: a screenshot's frames run as fast as they render.
    _loop->SetTargetFrameRate(_frameTime ? 0 : eng::FrameLoop::kDefaultFrameRate);
    // The window draws the ads; set before the set-up frame starts the ad layer.
    AdAgent::inst().SetPresenter(std::make_shared<HouseAdPresenter>());
    auto& model = KorvelModel::inst();
    // Problems in the game data end the start here, before the first frame, instead of showing up
    // in the middle of a race.
    if (!model.GetLoadProblems().empty()) {
        std::fprintf(stderr, "korvel: the game data has %zu problem(s); run korvel --check-data for the list\n",
                     model.GetLoadProblems().size());
        return false;
    }
    // Set before the first frame, on which the preload window begins to hand over to the race, so
    // the first race is already on this level.
    if (_options.level > 0) model.SetLevel(_options.level);
    // Kept as the level the run began on, for the benchmark report; the model's own level may move
    // on as races are won.
    _level = model.GetLevel();
    if (!_options.replay.empty()) {
        std::string error;
        // Loaded here only as a check, so that a bad file stops the program before anything plays.
        // StartReplay reads the file again when the race screen can show it.
        if (!Replay::Load(_options.replay, error)) {
            std::fprintf(stderr, "korvel: the replay %s; nothing is played\n", eng::Log::Printable(error).c_str());
            return false;
        }
        _replayToStart = true;
    }
    // Paired with the removal in the destructor, which must bind the same object and method; a
    // listener left behind would call into a destroyed object.
    Message::AddListener(RaceEvent::SHOW_FINISH, Listener::Bind(this, &WindowedGame::OnShowFinish));
    if (_options.autoplay) {
        ScreenBot::Options bot;
        // Without a seed the bot still plays from seed 1, while GameStartup::Start was given the
        // empty option.
        bot.seed = _options.seed.value_or(1);
        bot.mistakes = _options.mistakes;
        // The benchmark plays as fast as the game lets it.
        bot.thinkSeconds = _options.benchFrames == 0 ? kAutoplayThinkSeconds : 0.0;
        _bot = std::make_unique<ScreenBot>(*_loop, bot);
    }
    if (_options.watch) StartWatch();
    if (_options.showPad) {
        // One press makes the input take a pad as in use. The release follows at once so that the
        // button doesn't stay held.
        eng::Input::Main().PadPressed(eng::PadButton::Guide);
        eng::Input::Main().PadReleased(eng::PadButton::Guide);
    }
    UpdateTitle();
    return true;
}

void WindowedGame::StartWatch() {
    // With no overlay folder there is nothing to watch; _watch stays null, and Run tests for that.
    if (_options.overlayRoot.empty()) return;
    _watch = std::make_unique<LiveReload>(_options.overlayRoot);
    std::printf("korvel: watching %s; a changed table or template is checked and the race set up again\n",
                _options.overlayRoot.string().c_str());
}

void WindowedGame::OnShowFinish(const std::any& payload) {
    // The pointer form of any_cast gives null instead of throwing when the payload holds no bool;
    // such a result is logged as lost.
    const bool* won = std::any_cast<bool>(&payload);
    GameControl* control = GameControl::inst();
    ++_races;
    // The rank is one more than the number of other racers already home: with two of them in, it
    // logs 3. Without a GameControl it logs 0.
    eng::Log::Info(fmt::format("@WindowedGame level {}: rank {}, {}", KorvelModel::inst().GetLevel(),
                               control ? control->GetOtherPlayerEndCnt() + 1 : 0, won && *won ? "won" : "lost"));
}

void WindowedGame::OpenDebugConsole() {
    auto* go = eng::GameObject::Create("Debugger");
    // The start-up moves from the first scene to the race scene; without this the console would be
    // destroyed on the way.
    eng::DontDestroyOnLoad(go);
    _debugger = go->AddComponent<Debugger>();
    _debugger->shown = _options.debugConsole;
    // In other builds the key does nothing, and the console object exists only when the option
    // asked for it.
    _debugger->toggleKey = kDevelopmentBuild;
    // The position in this list is cast straight to DebugType, so both must keep the same order. A
    // name that isn't listed leaves the console's tab and size as they are.
    static constexpr const char* kTabs[] = {"Console", "Memory", "System", "Screen", "Quality", "Environment"};
    for (int i = 0; i < 6; ++i)
        if (_options.debugTab == kTabs[i]) {
            _debugger->SetTab(static_cast<DebugType>(i));
            _debugger->SetExpansion(true);
        }
    _debugger->gmInstructionHandleCallback = [](const std::string& text) {
        return GMInstructionManager::inst().GMInstructionHandle(text);
    };
    auto& host = _debugger->host;
    host.releaseUnused = [this] { _renderer->ReleaseUnused(); };
    host.graphics = [this] {
        // ImGui is created only when the console first shows, so until then there are no graphics
        // details to give.
        if (!_imgui) return std::string();
        const auto g = _imgui->Graphics();
        return g.renderer + "|" + g.vendor + "|" + g.version;
    };
    host.setFullscreen = [this](bool on) { _platform->SetFullscreen(on); };
    host.isFullscreen = [this] { return _platform->IsFullscreen(); };
    host.quit = [this] { _loop->RequestQuit(); };
    host.productName = "Korvel";
    host.version = KORVEL_VERSION;
    host.companyName = "Korvel developers";
    _renderer->SetOverlay([this] {
        // The component goes with the process reset at the end; the overlay stops with it.
        if (Debugger::inst() != _debugger) return;
        // Hidden, the console costs nothing: its fonts alone are 40 MB of memory and most of
        // a tenth of a second to read, so they wait until F12 first shows it.
        if (!_imgui && (!_debugger->shown || !StartImGui())) return;
        // Once built, the layer stays and is only told whether to show, so hiding the console and
        // opening it again doesn't read the fonts a second time.
        _imgui->SetShown(_debugger->shown);
        _imgui->Render();
    });
}

bool WindowedGame::StartImGui() {
    // The overlay asks again on every drawn frame while the console is shown; without this flag a
    // failed start would be repeated each time.
    if (_imguiFailed) return false;
    _imgui = eng::ImGuiLayer::Create(*_platform);
    if (!_imgui) {
        _imguiFailed = true;
        return false;
    }
    // At the design sizes, scaled to the window as the UI is.
    const float scale = std::max(0.4f, static_cast<float>(_platform->DrawableSize().y) / GlobalData::GUI_HEIGHT);
    auto& host = _debugger->host;
    // The sizes are worked out once, when the console first shows. A drawable half the design
    // height gives a scale of 0.5 and fonts of 15 and 25; the floor of 0.4 keeps them from going
    // below 12 and 20.
    host.fieldFont = _imgui->AddFont(kConsoleFont, 30.0f * scale, Debugger::CjkLabels());
    host.labelFont = _imgui->AddFont(kConsoleFont, 50.0f * scale, Debugger::CjkLabels());
    _imgui->SetDraw([this] { _debugger->OnGUI(); });
    return true;
}

void WindowedGame::TellSaveProblem() {
    if (!_saveProblemToTell || !WindowManager::IsOpened(WindowId::KORVEL)) return;
    // Cleared before the toast is shown, so it appears once per run although Run calls this after
    // every frame.
    _saveProblemToTell = false;
    GameTool::ShowGameTip(GameText::PROGRESS_NOT_SAVED());
}

void WindowedGame::StartReplay() {
    if (!_replayToStart || !WindowManager::IsOpened(WindowId::KORVEL)) return;
    // Cleared before the load, so a file that has become unreadable since Open's check is tried
    // once and not again on every frame.
    _replayToStart = false;
    auto* screen = dynamic_cast<GameMainWindow*>(WindowManager::GetWindow(WindowId::KORVEL));
    std::string error;
    auto replay = Replay::Load(_options.replay, error);
    if (screen && replay) screen->WatchReplay(*replay);
}

void WindowedGame::UpdateTitle() {
    const int level = KorvelModel::inst().GetLevel();
    // Run calls this after every frame, but the window title is touched only when the level
    // differs from the one last shown.
    if (level == _titleLevel) return;
    _titleLevel = level;
    _platform->SetTitle(fmt::format("Korvel · level {}", level));
}

void WindowedGame::OnSuspend(bool suspended) {
    // The handler is set before the clock and the mixer exist, so both are tested. A screenshot's
    // virtual clock needs no pause, as it moves only when Run or RunStartup advances it.
    if (_realTime) suspended ? _realTime->Suspend() : _realTime->Resume();
    if (_mixer) _mixer->SetDevicePaused(suspended);
}

void WindowedGame::RunOneFrame() {
    const double wall = WallSeconds();
    const double cpu = eng::ProcessStats::ThreadCpuSeconds();
    const double processCpu = eng::ProcessStats::ProcessCpuSeconds();
    _loop->RunFrame();
    const double seconds = WallSeconds() - wall;
    const auto& render = _renderer->LastStats();
    eng::FrameStats::Frame frame;
    frame.seconds = seconds;
    // Takes out the wait of the frame cap: a frame of 22 ms that slept for 14 ms was busy for 8
    // ms.
    frame.busySeconds = seconds - _platform->LastSleepSeconds();
    // This thread's CPU time less what went into GL calls and presenting: 9 ms with 3 ms of
    // drawing and 1 ms of presenting leaves 5 ms.
    frame.ownCpuSeconds =
        eng::ProcessStats::ThreadCpuSeconds() - cpu - render.drawCpuSeconds - _platform->LastPresentCpuSeconds();
    frame.processCpuSeconds = eng::ProcessStats::ProcessCpuSeconds() - processCpu;
    eng::FrameProfiler::Count("process CPU ms", frame.processCpuSeconds * 1000.0);
    eng::FrameProfiler::Count("draw calls", render.drawCalls + render.layerDrawCalls);
    // The race shows once the preload window has handed over; the benchmark counts from there.
    if (_firstFrameSeconds < 0.0 && WindowManager::IsOpened(WindowId::KORVEL)) {
        // Runs once, as _firstFrameSeconds is no longer below 0 afterwards. The benchmark's
        // warm-up is counted from this frame number.
        _raceScreenFrame = _loop->FrameCount();
        _firstFrameSeconds = eng::ProcessStats::SecondsSinceProcessStart();
        eng::Log::Info(fmt::format("@WindowedGame first race frame {:.3f} s after the process started",
                                   _firstFrameSeconds));
    }
    // If the race screen was first seen at frame count 120, the frames at 121 to 123 are warm-up
    // and the first one recorded is at 124.
    if (_options.benchFrames > 0 && _firstFrameSeconds >= 0.0 &&
        _loop->FrameCount() > _raceScreenFrame + kBenchWarmupFrames)
        _stats.Add(frame);
}

bool WindowedGame::RunStartup() {
    auto up = [] {
        // Both tests are needed, since the race screen may already be open while the preload
        // window is still there.
        return WindowManager::IsOpened(WindowId::KORVEL) && !WindowManager::GetWindow(WindowId::PRELOAD);
    };
    // The limit is turned into a number of frames, so on a slow machine the wait can last longer
    // than that many seconds.
    const int frames =
        static_cast<int>(HeadlessGame::PRELOAD_LIMIT_SECONDS * eng::FrameLoop::kDefaultFrameRate);
    for (int i = 0; i < frames && !up() && !_loop->QuitRequested(); ++i) {
        if (_frameTime) _frameTime->Advance(kFrameSeconds);
        RunOneFrame();
    }
    // Set even when the race screen did not come up. It is the zero point for a screenshot taken
    // without the bot.
    _shotFrom = eng::Clock::Main().Time();
    return up();
}

int WindowedGame::Run() {
    // Room for all the samples is made beforehand, so that storing them doesn't allocate memory in
    // the middle of a measured frame.
    if (_options.benchFrames > 0) _stats.Reserve(static_cast<size_t>(_options.benchFrames));
    bool shotRequested = false;
    while (!_loop->QuitRequested()) {
        if (_frameTime) {
            _frameTime->Advance(kFrameSeconds);
            // The game time the coming frame will show. The step is scaled because the clock runs
            // in game time: at a time scale of 0 it stands still.
            const double next = eng::Clock::Main().Time() + kFrameSeconds * eng::Clock::Main().timeScale();
            // With the bot playing, race time counts from the start of its first race.
            const bool counting = !_options.autoplay || _raceBegin >= 0.0;
            const double from = _options.autoplay ? std::max(_raceBegin, 0.0) : _shotFrom;
            // A time of 2.0 s is 90 steps of 1/45 s. Their sum can fall a hair short of 2.0, and
            // without the small allowance the picture would come one frame late.
            if (!shotRequested && counting && next - from >= _options.screenshotAt - 1e-9) {
                _renderer->RequestScreenshot(_options.screenshot);
                shotRequested = true;
            }
        }
        RunOneFrame();
        UpdateTitle();
        TellSaveProblem();
        // In a screenshot run the watcher gets game time, so its checks follow the frames and not
        // the speed of the machine.
        if (_watch) _watch->Tick(_frameTime ? eng::Clock::Main().Time() : WallSeconds());
        StartReplay();
        const GameControl* control = GameControl::inst();
        // Noted after the frame in which the race was first seen started, and only for the first
        // race, because the value never goes below 0 again.
        if (_raceBegin < 0.0 && control && control->GameState() == GameProcessState::Start)
            _raceBegin = eng::Clock::Main().Time();
        // The request was made before RunOneFrame, so the frame that was wanted has now been run.
        if (shotRequested) break;
        if (_options.benchFrames > 0 && static_cast<int>(_stats.Count()) >= _options.benchFrames) break;
    }
    // A closed window, a taken screenshot and a finished benchmark all come through here, so the
    // game gets its quit call before the destructor takes it apart.
    _loop->ApplicationQuit();
    if (_options.benchFrames > 0) PrintBenchReport();
    if (shotRequested && !std::filesystem::exists(_options.screenshot)) {
        std::fprintf(stderr, "korvel: the screenshot %s could not be written\n", _options.screenshot.c_str());
        return 1;
    }
    return 0;
}

// Reads the platform and the renderer, so it has to run before the destructor; Run calls it after
// the loop has ended.
void WindowedGame::PrintBenchReport() const {
    const auto& s = _stats;
    const auto drawable = _platform->DrawableSize();
    std::printf("bench: level %d, %dx%d, %zu frames (after %zu warm-up), %d race%s finished\n", _level, drawable.x,
                drawable.y, s.Count(), kBenchWarmupFrames, _races, _races == 1 ? "" : "s");
    std::printf("fps %.2f; frame ms p50 %.2f p95 %.2f p99 %.2f; frames over 30 ms: %zu, over 50 ms: %zu\n", s.Fps(),
                s.FrameMs(0.50), s.FrameMs(0.95), s.FrameMs(0.99), s.LongerThan(30.0), s.LongerThan(50.0));
    // At 45 frames a second each frame has about 22.2 ms, so busy times below that show how much
    // room is left under the cap.
    std::printf("busy ms (before the frame cap's wait) p50 %.2f p95 %.2f p99 %.2f\n", s.BusyMs(0.50),
                s.BusyMs(0.95), s.BusyMs(0.99));
    // Summed over all threads, so it can be more than the frame took: two threads at work through
    // a 20 ms frame make 40 ms.
    std::printf("process CPU ms per frame (every thread, the GL driver's included) mean %.2f p50 %.2f p95 %.2f p99 %.2f\n",
                s.MeanProcessCpuMs(), s.ProcessCpuMs(0.50), s.ProcessCpuMs(0.95), s.ProcessCpuMs(0.99));
    std::printf("own CPU ms per frame (outside the GL driver) mean %.3f p50 %.3f p95 %.3f p99 %.3f\n",
                s.MeanOwnCpuMs(), s.OwnCpuMs(0.50), s.OwnCpuMs(0.95), s.OwnCpuMs(0.99));
    // Unlike the percentiles above, these counts and times describe one frame only and can differ
    // a lot from a typical one.
    const auto& r = _renderer->LastStats();
    std::printf("last frame: %d meshes, %d blade fields, %d shadows, %d particles, %d draw calls, %d culled, "
                "%d UI draw calls; CPU ms: scene walk %.2f, UI build %.2f, GL calls %.2f, present %.2f\n",
                r.meshes, r.blades, r.shadows, r.particles, r.drawCalls, r.culled, r.layerDrawCalls,
                r.collectCpuSeconds * 1000.0, r.layerCpuSeconds * 1000.0, r.drawCpuSeconds * 1000.0,
                _platform->LastPresentCpuSeconds() * 1000.0);
    std::printf("first race frame %.3f s after process start; peak RSS %.1f MB\n", _firstFrameSeconds,
                static_cast<double>(eng::ProcessStats::PeakResidentBytes()) / (1024.0 * 1024.0));
    const auto m = eng::ProcessStats::CurrentMemory();
    // A megabyte here is 1024 * 1024 bytes, so 157286400 bytes print as 150.0.
    auto mb = [](uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    std::printf("memory at the end: resident %.1f MB (anonymous %.1f, files %.1f); malloc in use %.1f MB, "
                "held free %.1f MB\n",
                mb(m.residentBytes), mb(m.anonymousBytes), mb(m.fileBytes), mb(m.heapInUseBytes), mb(m.heapFreeBytes));
}
