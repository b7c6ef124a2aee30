#pragma once
// `korvel-sim plot`: one race drawn as the four racers' z over time, over bands of the
// segments' terrain, so a designer sees where a level stalls or runs flat.
#include <string>

#include "tools/sim/SimOptions.h"
#include "tools/sim/SimRace.h"

class RacePlot {
public:
    struct Options {
        int level = 1;
        float reaction = 0.3f;
        float mistakes = 0.0f;
        std::string out = "race.svg";
        bool trace = false; // every physics step of the player's racer to stderr
        std::string csv; // also the samples: time, then z and shape of each racer
    };
    // Exit status: 0; 1 when the level could not be built or the file not written.
    static int Run(const SimOptions& common, const Options& options);
    static std::string Svg(const SimRace::Result& race);
    static std::string Csv(const SimRace::Result& race);
};
