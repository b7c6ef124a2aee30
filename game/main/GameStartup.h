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
//   7. the services' settings and the start-up component GameInit (when services are
//      asked for): the rest of the start-up, the vendor services on the first frame;
//   8. the persistent frame component that drives the timers, and the advertising one that
//      runs the ad layer's clock (its presenter headless unless the host gives one);
//   9. the UI stage on the loop (StartUi): GRoot ticks and takes input either way, and a
//      window draws it over the scene; the game's windows registered; the translations of
//      the language read.
// A played game then opens the race screen over the race scene (OpenRaceScreen); the races
// of the simulator and the benchmarks run without it.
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
    };

    // Opens the progress store ahead of Start (which then keeps it), so that a data directory
    // that cannot be written is told before a window opens; why nothing will be kept, or empty.
    static std::string OpenStore(const std::optional<std::filesystem::path>& dataDir);
    // Null platform: headless.
    static std::unique_ptr<eng::FrameLoop> Start(const Options& options, std::unique_ptr<eng::Platform> platform,
                                                 std::shared_ptr<eng::TimeSource> time);
    static std::unique_ptr<uikit::UiStage> StartUi(eng::FrameLoop& loop);
    // Opens the race screen; its package arrives on a later UI tick.
    static void OpenRaceScreen();
    // Scenes unloaded, the process reset and the store closed, before the loop and the platform go.
    static void Stop();
    // A seed that differs from launch to launch.
    static uint32_t ClockSeed();
};
