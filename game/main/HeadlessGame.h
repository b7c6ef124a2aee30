#pragma once
// The whole game without a window, on a virtual clock: the same scene, physics and race
// logic as a played game, only faster. The headless run of `korvel`, the race simulator,
// the benchmarks and the end-to-end tests each make one. One at a time per process.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "game/main/GameStartup.h"
#include "game/race/PlayerBot.h"

class GameControl;
namespace uikit {
class UiStage;
}

class HeadlessGame {
public:
    using Options = GameStartup::Options;

    // The player's racer in the bot's hands.
    struct Bot {
        float reaction = PlayerBot::DEFAULT_REACTION;
        float mistakes = 0.0f;
        uint32_t seed = 1;
    };

    // When a race stops, and what may watch it.
    struct RaceLimits {
        double gameSeconds = 180.0;
        // False: stop at the end itself; true: at the result, which comes a second later.
        bool untilResult = true;
        // Checked before every frame; true calls the race off.
        std::function<bool()> callOff;
        // After every physics step (and the bot's), to watch the racers.
        std::function<void()> afterStep;
        // With the scene loaded and the racers at the start; false leaves the race unstarted.
        // Without it a race needs a track.
        std::function<bool(GameControl&)> beforeStart;
    };

    struct RaceResult {
        bool setUp = false;   // the level was built and the race started
        bool ended = false;   // the player's racer reached the end or a trap
        bool won = false;
        int rank = 0;         // 1 to 4, 5 when the player fell into a trap
        double seconds = 0.0; // game time from the start to where the race stopped
        std::vector<PlayerBot::Change> botChanges;
    };

    explicit HeadlessGame(const Options& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Game seconds the start-up may take from the first scene to the race screen.
    static constexpr double PRELOAD_LIMIT_SECONDS = 10.0;

    // Loads a scene and runs one frame, so its components have started.
    bool LoadScene(const std::string& name);
    // Made with `firstScene`: runs the start-up from the first scene through the preload
    // window until the race screen is open. Otherwise the race scene (loaded if it is not)
    // with the race screen opened over it. False when it does not come.
    bool OpenRaceScreen();

    // How a race is set up: the race scene loaded afresh, or the race in the loaded scene
    // reset as the windowed game does between two races (loaded when there is none yet).
    enum class Setup { LoadScene, ResetInScene };

    // Sets the race up with this level (0: the current one), starts it and plays it until it
    // ends or the limits stop it. Without a bot the player's racer only moves as the caller
    // steers it.
    RaceResult PlayRace(int level, const std::optional<Bot>& bot, const RaceLimits& limits,
                        Setup setup = Setup::LoadScene);

    eng::FrameLoop& Loop() { return *_loop; }
    eng::HeadlessRunner& Runner() { return *_runner; }
    // Game seconds since the game was made.
    double Time() const;

private:
    GameControl* SetUpRace(Setup setup);

    std::unique_ptr<eng::FrameLoop> _loop;
    std::unique_ptr<eng::HeadlessRunner> _runner;
    std::unique_ptr<uikit::UiStage> _ui;
    bool _firstScene = false;
};
