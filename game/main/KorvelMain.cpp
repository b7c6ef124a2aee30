// korvel: the game. Opens a window and plays; --headless plays without one.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/main/DataCheck.h"
#include "game/main/GameStartup.h"
#include "game/main/HeadlessGame.h"
#include "game/main/ScreenBot.h"
#include "game/main/WindowedGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/GamePlayMonitor.h"
#include "game/race/PlayerBot.h"
#include "game/race/ReplayPlayer.h"
#include "game/race/RoadPrefabItem.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/gallery/UiGallery.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/vehicles/PlayerControl.h"

namespace {

// The command line as parsed. The defaults double as "not given": an empty string, a zero count or
// a negative seed makes the code below fall back to its own choice, so a new option needs a
// default that cannot be typed as a real value.
struct Options {
    bool headless = false;
    bool autoplay = false;
    float mistakes = 0.0f;
    bool checkData = false;
    bool verbose = false;
    // 0 leaves the saved level in place; the parser accepts only positive numbers, so it cannot be
    // typed.
    int level = 0;
    // Negative means no seed was given, and the wide type leaves room for that mark beside the
    // whole 32-bit range.
    long long seed = -1;
    std::string lang;
    std::string dataDir;
    std::string configDir;
    std::string remoteConfig;
    std::string assets;
    std::string screenshot;
    double at = 0.0;
    bool fullscreen = false;
    std::string window;
    int benchFrames = 0;
    // Above 0 it also switches the headless run from a single bare race to races through the
    // screens.
    int races = 0;
    bool videos = false;
    bool debugConsole = false;
    std::string debugTab;
    bool watch = false;
    std::string readableUi;
    std::string profile;
    std::string replay;
    bool showPad = false;
};

// The package beside an installed game (<prefix>/bin/korvel and <prefix>/share/korvel/assets),
// else the source tree it was built from.
std::filesystem::path PackageRoot() {
    // The error code overloads are used so that a failed lookup falls through to the build-time
    // folder instead of throwing.
    std::error_code ec;
    // This link to the running program exists on Linux; elsewhere the read fails and the installed
    // layout is not tried.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The first step up drops the program's name, the second its bin folder: /usr/bin/korvel
        // gives /usr and so /usr/share/korvel/assets.
        const auto installed = exe.parent_path().parent_path() / "share" / "korvel" / "assets";
        // The bundle folder inside is what is looked for, so an assets folder without one does not
        // count as an installed package.
        if (std::filesystem::is_directory(installed / "bundle", ec)) return installed;
    }
    return KORVEL_ASSETS_DIR;
}

// The result is the process's exit code: 0 when no problem was found, 1 otherwise, so scripts can
// rely on it. The report goes to stdout, one line for each problem and the count last.
int CheckData() {
    auto problems = DataCheck::Run();
    for (auto& p : problems) std::printf("%s\n", eng::Log::Printable(p.Text()).c_str());
    if (!problems.empty()) {
        std::printf("check-data: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("check-data: all tables are sound\n");
    return 0;
}

// "0 Normal: Car; 2 UpStairs: Player": each change by segment, its ground and the shape taken.
std::string DescribeShapeChanges(const GameControl& control) {
    // Text for the current content of GamePlayMonitor::Transes(), in the order it is held there;
    // no changes give an empty string.
    std::string text;
    const auto roads = control.RoadItems();
    for (const auto& t : GamePlayMonitor::Transes()) {
        // The segment is searched by its own RoadIndex, not by its place in the list, so the two
        // need not agree. An index that no segment carries is still told, as off the track.
        auto road = std::find_if(roads.begin(), roads.end(), [&](const RoadPrefabItem* r) { return r->RoadIndex() == t.roadIndex; });
        // The separator depends on the text so far, so the first change gets none and there is no
        // trailing one to cut off.
        text += fmt::format("{}{} {}: {}{}", text.empty() ? "" : "; ", t.roadIndex,
                            road == roads.end() ? "off the track" : RoadTypeName((*road)->roadType),
                            PlayerTypeName(t.playerType), t.isCorrect ? "" : " (not the best shape)");
    }
    return text;
}

// The values are filled by position: the config folder first, then the remote configuration file,
// which is passed on even when empty.
GameStartup::Services Services(const Options& o) {
    return {o.configDir.empty() ? ServiceSettings::DefaultConfigDir() : std::filesystem::path(o.configDir),
            o.remoteConfig};
}

// Races one after another through the race screen and the finish window, one line each.
int PlayOnScreens(const Options& o, HeadlessGame& game, uint32_t seed) {
    // Set before the race screen opens, so that the screen comes up with the chosen level; without
    // --level the saved one is played.
    if (o.level > 0) KorvelModel::inst().SetLevel(o.level);
    if (!game.OpenRaceScreen()) {
        std::fprintf(stderr, "korvel: the race screen could not be opened (run with --verbose for the reason)\n");
        return 1;
    }
    ScreenBot::Options options;
    options.drive = o.autoplay;
    options.mistakes = o.mistakes;
    // The bot gets the seed the game got, so the one number printed at the end stands for both.
    options.seed = seed;
    options.videos = o.videos;
    // The bot hooks itself into the game's loop and unhooks when destroyed. The caller owns the
    // game, so the loop outlives this local.
    ScreenBot bot(game.Loop(), options);
    bot.onRace = [](const ScreenBot::Race& race) {
        std::printf("%s\n", race.Line().c_str());
        // Output to a pipe or file is held back in blocks; flushing shows each race's line as soon
        // as the race is done.
        std::fflush(stdout);
    };
    // Every race ends within its limit; what cannot start (no racer) ends the run.
    const double limit = (options.raceLimitSeconds + 60.0) * o.races;
    // The limit is measured from here in game time, so what opening the screen took does not
    // count. With a race limit of 120 s and three races it is (120 + 60) * 3 = 540 s.
    const double begin = game.Time();
    // Ends on whichever comes first, the races or the time. The last argument is four times the
    // frames that the limit holds at the default rate, which leaves room for frames shorter than
    // the default.
    game.Runner().RunUntil([&] { return bot.RacesDone() >= o.races || game.Time() - begin > limit; },
                           static_cast<int>(limit * eng::FrameLoop::kDefaultFrameRate) * 4);
    // Reaching the time limit is a failure even if some races were played; the seed is printed so
    // the run can be repeated.
    if (bot.RacesDone() < o.races) {
        std::fprintf(stderr, "korvel: %d of %d races played, seed %u\n", bot.RacesDone(), o.races, seed);
        return 1;
    }
    std::printf("seed %u: %d races, level %d, %d coins\n", seed, o.races, KorvelModel::inst().GetLevel(),
                KorvelModel::inst().GetCoin());
    return 0;
}

// One race without a window, or several through the screens with --races. Exit code 1 means that
// the data has problems or a race could not be set up; a single race that is lost or does not
// finish still exits with 0.
int PlayHeadless(const Options& o) {
    std::filesystem::path dataDir = o.dataDir.empty() ? eng::PlayerPrefs::DefaultDataDir() : std::filesystem::path(o.dataDir);
    // Always seeded, so that the printed seed plays the same race again.
    const uint32_t seed = o.seed >= 0 ? static_cast<uint32_t>(o.seed) : GameStartup::ClockSeed();
    // Races through the screens start as a played game does, from the first scene.
    HeadlessGame game({PackageRoot(), o.assets, dataDir, seed, Services(o), o.lang, o.races > 0});
    auto& model = KorvelModel::inst();
    // Checked ahead of both ways to play, so neither starts on tables that loaded with problems.
    if (!model.GetLoadProblems().empty()) {
        std::fprintf(stderr, "korvel: the game data has %zu problem(s); run korvel --check-data for the list\n",
                     model.GetLoadProblems().size());
        return 1;
    }
    if (o.races > 0) return PlayOnScreens(o, game, seed);
    // Left empty, no bot is handed to the race and the player's racer gets no shape changes from
    // here.
    std::optional<HeadlessGame::Bot> bot;
    if (o.autoplay) bot = HeadlessGame::Bot{PlayerBot::DEFAULT_REACTION, o.mistakes, seed};
    const auto race = game.PlayRace(o.level, bot, {});
    // Read back from the model, since the option is 0 when the saved level was played.
    const int level = model.GetLevel();
    const GameControl* control = GameControl::inst();
    // The controller is looked up after the race and used without a further check below, so its
    // absence has to end the run here along with a failed setup.
    if (!race.setUp || !control) {
        std::fprintf(stderr, "korvel: level %d could not be set up (run with --verbose for the reason)\n", level);
        return 1;
    }
    // The time limit ran out. There is no rank to print, so the line tells how far the racer came,
    // which shows where it got stuck and in which shape.
    if (!race.ended) {
        const PlayerControl* player = control->GetPlayer(PlayerControlType::Normal);
        // Without a player's racer the line still prints, with z 0.0 and "nothing" for the shape.
        const float z = player ? player->GetTransform().Position().z : 0.0f;
        std::printf("level %d, seed %u: the race did not finish within %.0f s of game time (the player's racer "
                    "stands at z %.1f of %.1f as %s)\n",
                    level, seed, HeadlessGame::RaceLimits{}.gameSeconds, z, control->EndRoadPos().z,
                    player ? PlayerTypeName(player->GetPlayerType()).c_str() : "nothing");
        return 0;
    }
    std::printf("level %d, seed %u: rank %d, %s, %.1f s\n", level, seed, race.rank, race.won ? "won" : "lost",
                race.seconds);
    if (!GamePlayMonitor::Transes().empty())
        std::printf("shape changes: %s\n", DescribeShapeChanges(*control).c_str());
    return 0;
}

// Plays a replay file without a window and prints the line the race printed, then whether
// the replay came out as recorded (exit 1 when it did not, or when the file is refused).
int ReplayHeadless(const Options& o) {
    // In memory: watching keeps no progress.
    HeadlessGame game({PackageRoot(), o.assets, std::nullopt, 1u});
    // Filled by Load when the file is refused; it completes the sentence "the replay ..." in the
    // message.
    std::string error;
    auto replay = Replay::Load(o.replay, error);
    if (!replay) {
        std::fprintf(stderr, "korvel: the replay %s; nothing is played\n", eng::Log::Printable(error).c_str());
        return 1;
    }
    // Copied out before the next line moves the replay into the player; the comparison at the end
    // needs the recorded result.
    const RaceRecord recorded = replay->record;
    ReplayPlayer player(std::move(*replay));
    // Begin comes before PlayRace, so that a replay that cannot begin ends the run before a race
    // is set up.
    if (!player.Begin()) return 1;
    HeadlessGame::RaceLimits limits;
    // This hook runs once the level is set up and before the race starts. It lets the recorded
    // waiting time pass first, then attaches the player to the loop; it captures locals by
    // reference, so it must not outlive this function.
    limits.beforeStart = [&](GameControl& gc) {
        // A track without segments cannot be raced; false reports that to PlayRace.
        if (gc.RoadItems().empty()) return false;
        // The bound is one step for every 20 ms of the recorded wait plus ten spare: a wait of
        // 1,000,000 microseconds gives 50 + 10 = 60.
        game.Runner().RunUntil([&] { return player.ReadyToStart(); }, static_cast<int>(recorded.waitWallMicros / 20000) + 10);
        player.Attach(game.Loop());
        return true;
    };
    // Level 0 and no bot: neither the command line's level nor a bot may interfere with the
    // replay.
    const auto race = game.PlayRace(0, std::nullopt, limits);
    // Detached as soon as the race is over, while the game and its loop still exist.
    player.Detach();
    const GameControl* control = GameControl::inst();
    if (!race.setUp || !control) {
        std::fprintf(stderr, "korvel: level %d of the replay could not be set up (run with --verbose)\n", recorded.level);
        return 1;
    }
    // An unfinished replay is not an early exit: it goes on to the comparison, which then decides
    // the exit code.
    if (race.ended)
        std::printf("level %d, seed %u: rank %d, %s, %.1f s\n", recorded.level, recorded.seed, race.rank,
                    race.won ? "won" : "lost", race.seconds);
    else
        std::printf("level %d, seed %u: the replay did not finish within %.0f s of game time\n", recorded.level,
                    recorded.seed, HeadlessGame::RaceLimits{}.gameSeconds);
    if (!GamePlayMonitor::Transes().empty())
        std::printf("shape changes: %s\n", DescribeShapeChanges(*control).c_str());
    // An empty text means that the race came out as recorded; otherwise it names the difference.
    const std::string diff = ReplayPlayer::Compare(recorded, control->Record());
    // Both must hold. A change the race refused makes the replay fail even if the result happens
    // to match.
    if (diff.empty() && player.Refused() == 0) {
        std::printf("replay %s: as recorded (%s)\n", o.replay.c_str(), ReplayPlayer::ResultText(recorded).c_str());
        return 0;
    }
    // The separator appears only between two parts: a difference and two refusals give "...; 2
    // change(s) refused", refusals alone give no leading semicolon. The formatted temporary lives
    // until printf returns, so its c_str() must stay inside this call.
    std::printf("replay %s: not as recorded: %s%s\n", o.replay.c_str(), diff.empty() ? "" : diff.c_str(),
                player.Refused() ? fmt::format("{}{} change(s) refused", diff.empty() ? "" : "; ", player.Refused()).c_str()
                                 : "");
    return 1;
}

// Translates the command line into the window game's options. Values that were not given and have
// no plain fallback are left untouched, so that WindowedGame's own defaults apply.
int PlayWindowed(const Options& o) {
    WindowedGame::Options w;
    w.packageRoot = PackageRoot();
    w.overlayRoot = o.assets;
    w.dataDir = o.dataDir.empty() ? eng::PlayerPrefs::DefaultDataDir() : std::filesystem::path(o.dataDir);
    // Unlike the headless run, no clock seed is chosen here; the option simply stays unset.
    if (o.seed >= 0) w.seed = static_cast<uint32_t>(o.seed);
    w.level = o.level;
    w.autoplay = o.autoplay;
    w.mistakes = o.mistakes;
    w.window.fullscreen = o.fullscreen;
    // A size that does not parse is logged and the window fits the display instead.
    if (!o.window.empty())
        if (auto size = eng::WindowSettings::ParseSize(o.window, "--window")) w.window.size = *size;
    w.screenshot = o.screenshot;
    w.screenshotAt = o.at;
    w.benchFrames = o.benchFrames;
    w.services = Services(o);
    // Naming a tab is enough to get the console; --debug-console need not be given with it.
    w.debugConsole = o.debugConsole || !o.debugTab.empty();
    w.debugTab = o.debugTab;
    w.langue = o.lang;
    w.watch = o.watch;
    // Three cases: "on" and "off" set the option to true and false, while no flag leaves it unset,
    // so a run without the flag does not pass a choice.
    if (!o.readableUi.empty()) w.readableUi = o.readableUi == "on";
    w.replay = o.replay;
    w.showPad = o.showPad;
    // The options are moved into the game and must not be read after this.
    WindowedGame game(std::move(w));
    if (!game.Open()) return 1;
    return game.Run();
}

} // namespace

// Order matters: parsing, the language check, the log level and the resource roots come first,
// then one mode runs. The gallery wins over the data check, and both win over playing. Exit code 2
// is kept for a language the game does not have.
int main(int argc, char** argv) {
    CLI::App app{"Korvel: a racing game of shapes"};
    Options o;
    app.set_version_flag("--version", std::string("korvel ") + KORVEL_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window on a virtual clock");
    app.add_flag("--autoplay", o.autoplay, "Let the bot drive the player's racer");
    app.add_option("--mistakes", o.mistakes, "With --autoplay: how often the bot taps a wrong shape, 0 to 1")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_flag("--check-data", o.checkData, "Check every table and exit non-zero on a problem");
    app.add_flag("--verbose", o.verbose, "Print info lines of the log too");
    app.add_option("--level", o.level, "Play this level (sets the saved level)")->check(CLI::PositiveNumber);
    app.add_option("--seed", o.seed, "Seed of the random generator")->check(CLI::NonNegativeNumber);
    app.add_option("--lang", o.lang, "Play this run in a language (en_US, ar, ja... or qps), not stored");
    app.add_option("--data-dir", o.dataDir, "Where progress is kept (default $XDG_DATA_HOME/korvel)");
    app.add_option("--config-dir", o.configDir, "Where the settings files are (default $XDG_CONFIG_HOME/korvel)");
    app.add_option("--remote-config", o.remoteConfig,
                   "The operators' remote configuration values (default remote_config.json in the config dir)")
        ->check(CLI::ExistingFile);
    // The option is remembered because --watch below requires it: parsing fails when --watch comes
    // without --assets.
    auto* assets = app.add_option("--assets", o.assets, "Overlay folder whose files take precedence over the package")
                       ->check(CLI::ExistingDirectory);
    app.add_flag("--watch", o.watch,
                 "With --assets, in the window: check a changed table or template and set the race up again from it")
        ->needs(assets);
    app.add_option("--readable-ui", o.readableUi, "Larger text and higher contrast on the screens, kept for later runs")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds and exit");
    app.add_option("--at", o.at, "Game time of the screenshot in seconds")->check(CLI::NonNegativeNumber);
    app.add_flag("--fullscreen", o.fullscreen, "Play on the whole screen");
    app.add_option("--window", o.window, "Window size WxH in pixels, such as 360x640");
    app.add_option("--bench-frames", o.benchFrames,
                   "Play this many frames with the bot driving and print frame times, CPU and memory")
        ->check(CLI::PositiveNumber);
    app.add_option("--races", o.races,
                   "Headless: play this many races in a row through the race screen and the finish window")
        ->check(CLI::PositiveNumber);
    app.add_flag("--videos", o.videos, "With --races: watch every video offered instead of the plain collect");
    app.add_flag("--debug-console", o.debugConsole,
                 "Show the debug console over the game (log, frame rate, device; F12 toggles it in development builds)");
    app.add_option("--debug-tab", o.debugTab, "Open the debug console full size at this tab")
        ->check(CLI::IsMember({"Console", "Memory", "System", "Screen", "Quality", "Environment"}));
    app.add_option("--profile", o.profile,
                   "Write the phases of every frame to FILE as Chrome trace events (chrome://tracing, ui.perfetto.dev)");
    app.add_option("--replay", o.replay,
                   "Play a replay file (the data dir's replays/level-N.json, or korvel-sim race --replays); "
                   "with --headless print its result")
        ->check(CLI::ExistingFile);
    app.add_flag("--show-pad", o.showPad,
                 "Show the game pad's button glyphs from the start, as when a pad is in use (for screenshots)");
    bool uiGallery = false;
    UiGallery::Options gallery;
    app.add_flag("--ui-gallery", uiGallery, "Show one UI item on its own (with --item, --page, --play, --lang, --screenshot)");
    app.add_option("--item", gallery.item, "UI gallery: the item of UI/Lobby or UI/Preload to show");
    app.add_option("--page", gallery.pages, "UI gallery: CONTROLLER=INDEX, as often as needed");
    app.add_option("--play", gallery.play, "UI gallery: a transition to play in a loop");
    app.add_option("--text", gallery.texts, "UI gallery: CHILD=TEXT puts a text into a child");
    // On a bad argument, and also for --help and --version, this macro returns from main with the
    // parser's exit code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);

    // Done ahead of SetRoots, so these two language calls cannot count on the roots given on this
    // command line.
    if (!o.lang.empty() && !LangueModel::CanUse(o.lang)) {
        std::string codes;
        // Every code brings its own leading space, which is why the message has none after its
        // colon.
        for (const auto& code : LangueModel::OfferedLangues()) codes += " " + code;
        std::fprintf(stderr, "korvel: --lang \"%s\" is no language of the game; use one of:%s (or qps, the "
                     "pseudo-language)\n", eng::Log::Printable(o.lang).c_str(), codes.c_str());
        return 2;
    }
    eng::Log::SetStderrLevel(o.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
    // Set before any mode starts, since the gallery, the check and the game all read resources
    // through these roots; an empty overlay means the package alone.
    eng::Resources::SetRoots(PackageRoot(), o.assets);
    if (uiGallery) {
        // Only a given value replaces the gallery's default; the same goes for the time below.
        if (!o.lang.empty()) gallery.lang = o.lang;
        gallery.screenshot = o.screenshot;
        if (o.at > 0) gallery.at = o.at;
        gallery.window = o.window;
        return UiGallery::Run(gallery);
    }
    if (o.checkData) {
        eng::Log::SetStderrLevel(eng::LogLevel::Exception); // the check prints each problem itself
        return CheckData();
    }

    // Start is called only when a file was named. If it fails the run ends instead of playing on
    // without the profile that was asked for.
    if (!o.profile.empty() && !eng::FrameProfiler::Start(o.profile)) {
        std::fprintf(stderr, "korvel: the profile %s can't be written\n", o.profile.c_str());
        return 1;
    }
    // A replay is told apart here only when headless; in a window it travels on inside the
    // options. With both --replay and --races in a headless run, the replay wins.
    const int code = o.headless && !o.replay.empty() ? ReplayHeadless(o)
                     : o.headless                      ? PlayHeadless(o)
                                                       : PlayWindowed(o);
    // By now the chosen function has returned and its game is destroyed, so that teardown falls
    // within the profile. The exit code is held back until the profiler has stopped.
    eng::FrameProfiler::Stop();
    return code;
}
