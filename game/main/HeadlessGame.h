#pragma once
// The whole game without a window, on a virtual clock: the same scene, physics and race
// logic as a played game, only faster. The headless run of `korvel`, the race simulator
// and the end-to-end tests each make one. One at a time per process.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"

class HeadlessGame {
public:
    struct Options {
        std::filesystem::path packageRoot;
        std::filesystem::path overlayRoot;
        // Where progress lives; none keeps it in memory (the simulator never touches a player's save).
        std::optional<std::filesystem::path> dataDir;
        std::optional<uint32_t> seed;
    };

    explicit HeadlessGame(const Options& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads a scene and runs one frame, so its components have started.
    bool LoadScene(const std::string& name);

    eng::FrameLoop& Loop() { return *_loop; }
    eng::HeadlessRunner& Runner() { return *_runner; }
    // Game seconds since the game was made.
    double Time() const;

    // Everything process-wide back to a fresh start (scenes, physics, event bus, timers,
    // models), so one process can play race after race; the windowed game uses it too.
    static void ResetProcessState();

private:

    std::unique_ptr<eng::FrameLoop> _loop;
    std::unique_ptr<eng::HeadlessRunner> _runner;
};
