#pragma once
// Race after race in one process, as a player plays them: the bot changes shape (now and
// then wrongly), most races are reset in the loaded scene as the windowed game does after a
// finish, every few the scene is loaded again, round after round through levels 1 to 60
// (the last ones looping random tracks) on a new seed each race. Resident memory and the
// heap in use are sampled after each race.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class RaceSoak {
public:
    struct Options {
        std::filesystem::path assets;
        int races = 2000;
        // Growth is measured from this race on, once caches and pools have filled.
        int baselineRace = 50;
        double maxGrowthMb = 5.0;
        uint32_t seed = 1;
        // Every this many races the scene is loaded again; the others reset in the scene.
        int racesPerSceneLoad = 4;
        std::string csv;
    };

    struct Sample {
        int race = 0;
        int level = 0;
        bool sceneLoaded = false;
        bool setUp = false, ended = false, won = false;
        size_t shapeChanges = 0;
        uint64_t residentBytes = 0;
        uint64_t heapBytes = 0;
    };

    // Prints progress and a summary; 0 when every race was set up and memory stayed within
    // the limit after the baseline race (the highest sample of the last round of levels
    // against that of the round from the baseline on), 1 otherwise. A sanitizer build
    // holds the heap to it and only reports the resident set, which holds the sanitizer's
    // own bookkeeping.
    static int Run(const Options& options);

    // What the process holds on the heap: the sanitizer's count in its builds, malloc's otherwise.
    static uint64_t HeapInUseBytes();
};
