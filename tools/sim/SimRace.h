#pragma once
// One headless race of a level with the bot on the player's racer: what the simulator
// counts (rank, time, gap, changes, who got stuck or rolled over) and, for a plot, the
// racers' z over time and the track's segments. One race at a time per process.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/GameTypes.h"

class HeadlessGame;

class SimRace {
public:
    static constexpr int RACERS = 4; // Normal, Ai_1, Ai_2, Ai_3
    // Game seconds before a race counts as stuck; a player's racer that stands still for 20 s
    // is called off sooner.
    static constexpr double TIME_LIMIT = 150.0;

    struct Setup {
        int level = 1; // 0: the level the progress model is at (Play only)
        uint32_t seed = 1;
        float reaction = 0.3f;
        float mistakes = 0.0f;
        std::string assets;
        bool trace = false; // keep the z samples and segments for a plot
        bool steps = false; // print the player's racer at every physics step to stderr
        // Folder for the replay of a race the bot does not win ("level-L-seed-S.json"); empty: none.
        std::string replays;
    };

    struct Segment {
        float startZ = 0.0f;
        float endZ = 0.0f;
        float y = 0.0f;
        RoadType roadType = RoadType::Normal;
    };

    struct Result {
        int level = 0;
        uint32_t seed = 0;
        bool built = false;
        std::string error; // why the level could not be built (or what went wrong setting it up)
        bool finished = false; // the player's racer reached the finish within the time limit
        bool fell = false;     // the race ended with the player's racer at the bottom of a trap
        bool won = false;
        int rank = 5;
        double duration = 0.0;
        float gap = 0.0f; // player z minus the best opponent's z at the end; > 0 means ahead
        int changes = 0;
        std::array<bool, RACERS> stuck{};
        std::array<bool, RACERS> rolledOver{};
        // A bot without mistakes plays every level through, so its racer standing still for
        // 5 s with the shape the race proposes is a fault of the level or the game: where and
        // when it stopped, empty if it never did.
        std::string stall;
        // With trace: samples every 0.1 s.
        std::vector<double> times;
        std::array<std::vector<float>, RACERS> z;
        std::array<std::vector<PlayerType>, RACERS> shape;
        std::vector<Segment> segments;
        float endZ = 0.0f;
        std::vector<std::pair<double, PlayerType>> playerChanges;
        std::string replay; // the replay file written, if any
    };

    // A race in a game of its own, from a fresh in-memory save.
    static Result Run(const Setup& setup);
    // A race in a game that is already running, with the progress it holds; setup.assets
    // is the game's own.
    static Result Play(HeadlessGame& game, const Setup& setup);
    // The seed of run `run` of a level, so a run's race does not depend on which worker played it.
    static uint32_t RaceSeed(uint32_t seed, int level, int run);

    static nlohmann::json ToJson(const Result& r);
    static Result FromJson(const nlohmann::json& j);
};
