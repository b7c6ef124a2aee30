// korvel-sim: headless races and reports for the people who build levels.
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "tools/sim/TerrainMatrix.h"
#include "tools/sim/TrackReport.h"

int main(int argc, char** argv) {
    CLI::App app{"korvel-sim: headless races and level reports"};
    app.require_subcommand(1);
    SimOptions options;
    auto common = [&](CLI::App* cmd) {
        cmd->add_option("--assets", options.assets, "Overlay folder whose files take precedence over the package")
            ->check(CLI::ExistingDirectory);
        cmd->add_option("--seed", options.seed, "Seed of the random generator");
    };
    int level = 1;
    auto* track = app.add_subcommand("track", "Print the built track of a level as JSON");
    track->add_option("--level", level, "Level number")->required()->check(CLI::PositiveNumber);
    common(track);
    auto* matrix = app.add_subcommand("terrain-matrix", "Run every shape over every terrain template");
    matrix->add_flag("--json", options.json, "Print JSON instead of a table");
    TerrainMatrix::Filter filter;
    matrix->add_option("--terrain", filter.terrain, "Only templates of this terrain type (RoadType name)");
    matrix->add_option("--shape", filter.shape, "Only this vehicle shape (PlayerType name)");
    matrix->add_option("--road", filter.descriptor, "Only this segment descriptor, e.g. 26+3 or 1#0");
    matrix->add_flag("--trace", filter.trace, "Print every physics step of every run to stderr");
    matrix->add_flag("--check", filter.check,
                     "List where the physics and the race's shape proposals disagree; exit 1 if anywhere");
    common(matrix);
    CLI11_PARSE(app, argc, argv);

    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    if (*track) return TrackReport::Run(options, level);
    return TerrainMatrix::Run(options, filter);
}
