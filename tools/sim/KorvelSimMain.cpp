// korvel-sim: headless races and reports for the people who build levels.
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/sim/RaceCommand.h"
#include "tools/sim/RacePlot.h"
#include "tools/sim/TerrainMatrix.h"
#include "tools/sim/TerrainTableExport.h"
#include "tools/sim/TrackReport.h"

// The options are bound by reference to locals of main, so parsing fills these directly. The
// subcommand that was given then runs, and its result becomes the exit status.
int main(int argc, char** argv) {
    CLI::App app{"korvel-sim: headless races and level reports"};
    // Exactly one subcommand has to be given; the dispatch at the end of main relies on it.
    app.require_subcommand(1);
    SimOptions options;
    // Adds the shared options to a subcommand instead of the app, so they are written after the
    // subcommand's name. All the subcommands that use it write into the same SimOptions, which
    // works because one of them runs per call.
    auto common = [&](CLI::App* cmd) {
        cmd->add_option("--assets", options.assets, "Overlay folder whose files take precedence over the package")
            ->check(CLI::ExistingDirectory);
        cmd->add_option("--seed", options.seed, "Seed of the random generator");
    };
    int level = 1;
    auto* track = app.add_subcommand("track", "Print the built track of a level as JSON");
    // The option is required, so the initial 1 above does not serve as a default. Zero and
    // negative numbers are refused while parsing.
    track->add_option("--level", level, "Level number")->required()->check(CLI::PositiveNumber);
    common(track);
    auto* matrix = app.add_subcommand("terrain-matrix", "Run every shape over every terrain template");
    matrix->add_flag("--json", options.json, "Print JSON instead of a table");
    // A filter left out on the command line keeps the initial value it has in this struct.
    TerrainMatrix::Filter filter;
    matrix->add_option("--terrain", filter.terrain, "Only templates of this terrain type (RoadType name)");
    matrix->add_option("--shape", filter.shape, "Only this vehicle shape (PlayerType name)");
    matrix->add_option("--road", filter.descriptor, "Only this segment descriptor, e.g. 26+3 or 1#0");
    matrix->add_flag("--trace", filter.trace, "Print every physics step of every run to stderr");
    matrix->add_flag("--check", filter.check,
                     "List where the physics and the race's shape proposals disagree; exit 1 if anywhere");
    common(matrix);
    auto* race = app.add_subcommand("race", "Play many races per level with the bot and sum them up per level");
    // Ranges such as mistakes from 0 to 1 are not checked by the parser here; RaceCommand::Run
    // checks them and returns 2.
    RaceCommand::Options raceOptions;
    race->add_option("--levels", raceOptions.levels, "Levels A-B (or one level N)")->required();
    race->add_option("--runs", raceOptions.runs, "Races per level")->required();
    race->add_option("--reaction", raceOptions.reaction, "The bot's reaction time in seconds")->required();
    race->add_option("--mistakes", raceOptions.mistakes, "Share of the bot's taps that take a wrong shape (0 to 1)");
    race->add_option("--jobs", raceOptions.jobs, "Worker processes")->capture_default_str();
    race->add_option("--csv", raceOptions.csv, "Also write the rows as CSV to this file");
    // With the flag override disabled, a value attached to the flag, as in --progress=false, is a
    // parse error.
    race->add_flag("--progress", raceOptions.progress,
                   "Each run is one player's career from a fresh save through levels 1 to B: coins paid, "
                   "upgrades bought and lost levels replayed through the progress model")
        ->disable_flag_override();
    // The target is an optional, so RaceCommand::Run can tell a missing --buy from a given one and
    // refuse it without --progress.
    race->add_option("--buy", raceOptions.buy,
                     "With --progress: which offered upgrades the player buys, \"cheapest\" first (default) or "
                     "\"none\"");
    race->add_option("--replays", raceOptions.replays,
                     "Write the replay of every race the bot did not win to this folder (korvel --replay FILE)");
    // Writes to the same field as the --json of terrain-matrix.
    race->add_flag("--json", options.json, "Print a JSON array, one object per level, instead of a table");
    common(race);
    auto* plot = app.add_subcommand("plot", "Draw one race as an SVG: the racers' z over time over the terrain");
    RacePlot::Options plotOptions;
    plot->add_option("--level", plotOptions.level, "Level number")->required()->check(CLI::PositiveNumber);
    // capture_default_str takes the value the field has at this moment for the help text, so the
    // struct must already hold its defaults.
    plot->add_option("--out", plotOptions.out, "SVG file to write")->capture_default_str();
    plot->add_option("--reaction", plotOptions.reaction, "The bot's reaction time in seconds")->capture_default_str();
    plot->add_option("--mistakes", plotOptions.mistakes, "Share of wrong taps (0 to 1)");
    plot->add_flag("--trace", plotOptions.trace, "Print the player's racer at every physics step to stderr");
    plot->add_option("--csv", plotOptions.csv, "Also write the samples (time, each racer's z and shape) as CSV");
    common(plot);
    auto* table = app.add_subcommand("terrain-table", "Print the terrain table as JSON, as tools/assetgen reads it");
    // The macro returns from main by itself, both on a parse error and after printing the help, so
    // nothing below runs in those cases. Options have to be declared above it.
    CLI11_PARSE(app, argc, argv);

    // The commands write their own progress, traces and errors to stderr, so the engine's log
    // level there is set before any of them starts.
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    // Thousands of races read the same few hundred files: each is read once per process.
    eng::Resources::SetFilesFixed(true);
    // A subcommand converts to true when it was given on the command line.
    if (*track) return TrackReport::Run(options, level);
    if (*race) return RaceCommand::Run(options, raceOptions);
    if (*plot) return RacePlot::Run(options, plotOptions);
    if (*table) return TerrainTableExport::Run();
    // What is left is terrain-matrix, since one subcommand is required and the other four have
    // returned above.
    return TerrainMatrix::Run(options, filter);
}
