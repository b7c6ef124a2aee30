#pragma once
// Everything one race took from outside the race logic, and what came of it: the level, what
// the set-up drew (opponents' bonuses, the generator as the track builder found it), the
// race's seed, the player's upgrade bonuses, and each accepted shape change of the player
// with the physics step it came after. Given the same tables and templates these replay the
// race step for step.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "game/progress/GameTypes.h"

struct RaceRecord {
    struct Change {
        int step = 0; // physics steps since the start when the change was made
        PlayerType playerType = PlayerType::None;
        // Frames into the wing tutorial's freeze (which runs no step) when it was made; 0
        // outside it. The freeze's length moves the wall clock the cool-downs read.
        int frozenFrames = 0;
    };

    int level = 0;
    bool randTrack = false; // the track came from the random road groups
    bool wingTutorial = false; // the wing tutorial was still to come at the start
    uint32_t seed = 0;
    // Physics steps and wall-clock time from the set-up to the start: the racers settle
    // meanwhile, and the first cool-downs count from their creation on the wall clock.
    int waitSteps = 0;
    int64_t waitWallMicros = 0;
    // Game time the frame loop held towards the next step at the start.
    double stepPhase = 0.0;
    eng::Random::State trackRandom;
    std::map<PlayerControlType, float> aiSpeeds;
    std::map<PlayerType, float> speedRates;
    std::vector<Change> changes;

    // How the race ended: the racers where the player's racer reached the end or a trap,
    // the rank as the finish window got it.
    bool finished = false;
    int rank = 0;
    bool won = false;
    int steps = 0;
    double seconds = 0.0;
    std::map<PlayerControlType, glm::vec3> positions;
};
