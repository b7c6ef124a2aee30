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
    common(matrix);
    CLI11_PARSE(app, argc, argv);

    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    if (*track) return TrackReport::Run(options, level);
    return TerrainMatrix::Run(options);
}
