// korvel-soak: thousands of headless races in one process, with memory sampled after each;
// scripts/soak.sh runs it under LeakSanitizer.
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "tools/soak/RaceSoak.h"

int main(int argc, char** argv) {
    CLI::App app{"korvel-soak: race after race in one process, watching its memory"};
    RaceSoak::Options options;
    // Set from the build's KORVEL_ASSETS_DIR and bound to no option, so the command line can't
    // redirect it.
    options.assets = KORVEL_ASSETS_DIR;
    // Each option is bound to a field of options, so parsing overwrites the defaults from the
    // struct, and capture_default_str shows those same defaults in the help.
    app.add_option("--races", options.races, "Races to play")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--baseline", options.baselineRace, "Race after which memory may not grow")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--max-growth-mb", options.maxGrowthMb, "Resident growth allowed after the baseline race")
        ->capture_default_str();
    app.add_option("--scene-every", options.racesPerSceneLoad, "Load the scene again every this many races")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the first race")->capture_default_str();
    app.add_option("--csv", options.csv, "Write one row per race (level, result, memory) to this file");
    // On --help or a rejected value such as --races 0, this macro returns from main with CLI11's
    // exit code, before any race starts.
    CLI11_PARSE(app, argc, argv);
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    return RaceSoak::Run(options);
}
