#pragma once
// What every run of the game does before its first frame, whether headless on a virtual
// clock or in a window on the real one; the platform and the clock are the only
// difference:
//   1. resources from the package, with the overlay in front;
//   2. the progress store (in memory when there is no data directory);
//   3. the whole process back to a fresh start;
//   4. the random generator seeded (from the clock when no seed is given);
//   5. every component type registered;
//   6. the frame loop over the platform, the clock on its source, the engine systems in;
//   7. the services' settings (when services are asked for);
//   8. without the first scene, the persistent components made here: the advertising
//      component, then with services the main-thread dispatcher and the start-up
//      component GameInit, then the frame component that drives the timers;
//   9. the UI stage on the loop (StartUi): GRoot ticks and takes input either way, and a
//      window draws it over the scene; the game's windows registered; the translations of
//      the language read (unless the first scene reads them).
// A played game then loads the first scene "Preload" (LoadFirstScene), whose components do
// the rest: the start-up, the translations, the preload window, which loads the race scene
// "Demo" and opens the race screen. The races of the simulator, the benchmarks and a bare
// headless race load the race scene themselves and have no screens.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class FrameLoop;
class Platform;
class TimeSource;
} // namespace eng
namespace uikit {
class UiStage;
}

class GameStartup {
public:
    // Where the services' settings files are; the simulator and the tests start none.
    struct Services {
        std::filesystem::path configDir;
        std::filesystem::path remoteConfigFile; // empty: remote_config.json in configDir
    };

    struct Options {
        std::filesystem::path packageRoot;
        std::filesystem::path overlayRoot;
        // Where progress lives; none keeps it in memory (the simulator never touches a player's save).
        std::optional<std::filesystem::path> dataDir;
        // A fixed seed also fixes every race's own seed; none seeds from the clock.
        std::optional<uint32_t> seed;
        std::optional<Services> services;
        // A language for this run only (--lang), not stored; empty: the player's own.
        std::string langue;
        // The persistent components come with the first scene (LoadFirstScene after StartUi).
        bool firstScene = false;
    };

    static constexpr const char* FIRST_SCENE = "Preload";

    // Opens the progress store ahead of Start (which then keeps it), so that a data directory
    // that cannot be written is told before a window opens; why nothing will be kept, or empty.
    static std::string OpenStore(const std::optional<std::filesystem::path>& dataDir);
    // Null platform: headless.
    static std::unique_ptr<eng::FrameLoop> Start(const Options& options, std::unique_ptr<eng::Platform> platform,
                                                 std::shared_ptr<eng::TimeSource> time);
    static std::unique_ptr<uikit::UiStage> StartUi(eng::FrameLoop& loop, bool firstScene = false);
    // Loads the first scene; its components awake now, the preload window opens on the
    // first frame. False when the scene is missing.
    static bool LoadFirstScene();
    // Opens the race screen over a race scene already there (no preload window); its package
    // arrives on a later UI tick.
    static void OpenRaceScreen();
    // Scenes unloaded, the process reset and the store closed, before the loop and the platform go.
    static void Stop();
    // A seed that differs from launch to launch.
    static uint32_t ClockSeed();
};
