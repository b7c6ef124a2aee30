#pragma once
// `korvel-sim race`: many races per level with the bot, summed up per level as a table on
// the terminal, CSV (--csv FILE) or JSON on standard output (--json). With --progress each
// run is one player's career from a fresh save (SimCareer), and a level's row sums up the
// careers' first races there, beside what they had on arriving.
#include <optional>
#include <string>

#include "tools/sim/SimOptions.h"

class RaceCommand {
public:
    struct Options {
        std::string levels = "1"; // "A-B" or "N"
        int runs = 10;
        float reaction = 0.3f;
        float mistakes = 0.0f;
        int jobs = 2;
        std::string csv;
        bool progress = false;
        std::optional<std::string> buy; // with progress: "cheapest" (the default) or "none"
        std::string replays; // folder for the replays of the races not won; empty: none
    };

    // Exit status: 0; 1 when a level could not be built (it is reported and the others run)
    // or the bot without mistakes stood still for 5 s in a race (a stall, reported likewise);
    // 2 for arguments that make no sense.
    static int Run(const SimOptions& common, const Options& options);
    // "A-B" or "N" with 1 <= A <= B; false (and why) otherwise.
    static bool ParseLevels(const std::string& text, int& first, int& last, std::string& why);
};
