#pragma once
// One player's career for `korvel-sim race --progress`: a fresh save, the levels in order,
// and between races what the finish window and the upgrade panel do for a player who never
// watches a video — a won level pays its coins with a plain collect (or, when the win
// completes a skin, the skin is declined and nothing is paid), a lost one is played again,
// and the offered upgrades are bought while the coins last. Everything goes through the
// progress model over an in-memory store, in one game that races follow each other in.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/SimRace.h"

class SimCareer {
public:
    // A level lost this many times in a row ends the career there.
    static constexpr int MAX_ATTEMPTS = 25;

    enum class Buy { Cheapest, None };

    struct Setup {
        int lastLevel = 47;
        uint32_t seed = 1;
        float reaction = 0.3f;
        float mistakes = 0.0f;
        std::string assets;
        Buy buy = Buy::Cheapest;
    };

    // What the player has on arriving at a level, and how the level went.
    struct Level {
        int level = 0;
        int coins = 0;          // balance on arrival
        int upgradeSteps = 0;   // upgrade levels bought over all shapes
        float shapeBonus = 0.0f; // mean speed bonus of the level's shapes (0.1 = +10 %)
        int attempts = 0;       // races played at the level, the won one included
        bool won = false;       // false: the career ended here
        SimRace::Result first;  // the first race at the level
        std::vector<SimRace::Result> stalled; // every race at the level in which the bot stalled
    };

    struct Result {
        std::vector<Level> levels; // from 1, as far as the career got
        int coinsEarned = 0;
        int coinsSpent = 0;
        std::string error; // why the career stopped before lastLevel, empty if it did not
    };

    static Result Run(const Setup& setup);
    // The seed of a career, from the run's seed and the career's number.
    static uint32_t CareerSeed(uint32_t seed, int career);
    // "cheapest" or "none".
    static bool ParseBuy(const std::string& text, Buy& buy);

    static nlohmann::json ToJson(const Result& r);
    static Result FromJson(const nlohmann::json& j);

    // What the finish window does after a race, for a player who watches no video; then the
    // upgrades bought. Exposed for the tests.
    static void AfterRace(bool won, Buy buy, int& earned, int& spent);
};
