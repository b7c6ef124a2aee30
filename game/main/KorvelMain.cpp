// korvel: the game. Opens a window and plays; --headless plays without one.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/app/DataCheck.h"
#include "game/progress/KorvelModel.h"

namespace {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool checkData = false;
    bool verbose = false;
    int level = 0;
    long long seed = -1;
    std::string lang;
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    double at = 0.0;
};

int CheckData() {
    auto problems = DataCheck::Run();
    for (auto& p : problems) std::printf("%s\n", p.Text().c_str());
    if (!problems.empty()) {
        std::printf("check-data: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("check-data: all tables are sound\n");
    return 0;
}

int PlayHeadless(const Options& o) {
    eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
    if (o.seed >= 0) eng::Random::InitState(static_cast<uint32_t>(o.seed));
    auto& model = KorvelModel::inst();
    if (!model.GetLoadProblems().empty()) {
        std::fprintf(stderr, "korvel: the game data has %zu problem(s); run korvel --check-data for the list\n",
                     model.GetLoadProblems().size());
        return 1;
    }
    if (o.level > 0) model.SetLevel(o.level);
    auto* level = model.GetCurLevelData();
    std::printf("level %d (row %d), %d coins, shapes %s\n", model.GetLevel(), KorvelModel::GetLevelDataKey(model.GetLevel()),
                model.GetCoin(), level ? level->playerInfo.c_str() : "-");
    std::printf("the race itself is not playable yet in this build\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Korvel: a racing game of shapes"};
    Options o;
    app.set_version_flag("--version", std::string("korvel ") + KORVEL_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window on a virtual clock");
    app.add_flag("--autoplay", o.autoplay, "Let the bot drive the player's racer");
    app.add_flag("--check-data", o.checkData, "Check every table and exit non-zero on a problem");
    app.add_flag("--verbose", o.verbose, "Print info lines of the log too");
    app.add_option("--level", o.level, "Play this level (sets the saved level)")->check(CLI::PositiveNumber);
    app.add_option("--seed", o.seed, "Seed of the random generator")->check(CLI::NonNegativeNumber);
    app.add_option("--lang", o.lang, "Language code, such as en_US");
    app.add_option("--data-dir", o.dataDir, "Where progress is kept (default $XDG_DATA_HOME/korvel)");
    app.add_option("--assets", o.assets, "Overlay folder whose files take precedence over the package")
        ->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds and exit");
    app.add_option("--at", o.at, "Game time of the screenshot in seconds");
    CLI11_PARSE(app, argc, argv);

    eng::Log::SetStderrLevel(o.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR, o.assets);
    if (o.checkData) {
        eng::Log::SetStderrLevel(eng::LogLevel::Exception); // the check prints each problem itself
        return CheckData();
    }

    std::filesystem::path dataDir = o.dataDir.empty() ? eng::PlayerPrefs::DefaultDataDir() : std::filesystem::path(o.dataDir);
    eng::PlayerPrefs::Open(dataDir);
    eng::Log::Info("@KorvelMain progress is kept in " + eng::PlayerPrefs::DatabasePath().string());
    return PlayHeadless(o);
}
