/*
 * Runs many bot races or whole careers per level through SimWorkers and reports the sums. The
 * arguments are checked first, so a bad one ends the run before any race. One statistics entry per
 * level is then created, and the callbacks of the workers add each answer to the entry of its
 * level. After the last answer the rows go to the CSV file and to standard output, while errors
 * and stalls go to stderr and decide the exit status.
 */
#include "tools/sim/RaceCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "game/progress/StrictInt.h"
#include "tools/sim/CareerStats.h"
#include "tools/sim/RaceStats.h"
#include "tools/sim/SimCareer.h"
#include "tools/sim/SimWorkers.h"

namespace {

// Upper bound for --levels. A map entry is made for every level of the range before the first
// race, so the range also costs memory.
constexpr int kMaxLevel = 100000;

// Draws one line on stderr and redraws it in place. When stderr is not a terminal it just counts,
// so a redirected log gets no control characters.
class ProgressBar {
public:
    ProgressBar(size_t total, const char* what) : _total(total), _what(what), _shown(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        // Goes back to the first column and erases to the end of the line, so that reports printed
        // afterwards start on a clean line.
        if (_shown && _drawn) std::fprintf(stderr, "\r\033[K");
    }
    void Step(int level) {
        ++_done;
        if (!_shown) return;
        const auto now = std::chrono::steady_clock::now();
        // Redraws at most every 100 ms, except for the last step, which is drawn however soon it
        // comes.
        if (_done < _total && now - _last < std::chrono::milliseconds(100)) return;
        _last = now;
        _drawn = true;
        constexpr int width = 40;
        // Multiplies before dividing, as this is integer arithmetic: 30 of 120 done gives 40 * 30
        // / 120 = 10 filled places, where 30 / 120 first would give 0.
        const int filled = static_cast<int>(width * _done / _total);
        const double secs = std::chrono::duration<double>(now - _begin).count();
        // Assumes the rest goes at the average pace so far: 30 done in 12 s with 90 to go gives 12
        // * 90 / 30 = 36 s.
        const double eta = _done ? secs * static_cast<double>(_total - _done) / static_cast<double>(_done) : 0.0;
        std::fprintf(stderr, "\r[%s%s] %zu/%zu %s, level %d, %.0f s, ~%.0f s left\033[K",
                     std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(width - filled), '.').c_str(), _done, _total, _what, level, secs,
                     eta);
        std::fflush(stderr);
    }

private:
    size_t _total;
    const char* _what;
    size_t _done = 0;
    bool _shown;
    bool _drawn = false;
    std::chrono::steady_clock::time_point _begin = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _last{};
};


// Lists every race up front, so that the index the workers hand back with a result leads to its
// level. The stats must already hold each level from first to last, as at() throws on a missing
// one. False means that no worker process could be started.
bool RunRaces(const SimOptions& common, const RaceCommand::Options& o, int first, int last,
              std::map<int, RaceStats>& stats) {
    std::vector<SimRace::Setup> races;
    for (int level = first; level <= last; ++level)
        for (int run = 0; run < o.runs; ++run) {
            SimRace::Setup setup;
            setup.level = level;
            // The seed is derived from the base seed, the level and the run, and not from --jobs
            // or from the order in which races finish.
            setup.seed = SimRace::RaceSeed(common.seed, level, run);
            setup.reaction = o.reaction;
            setup.mistakes = o.mistakes;
            setup.assets = common.assets;
            setup.replays = o.replays;
            races.push_back(setup);
        }
    ProgressBar bar(races.size(), "races");
    return SimWorkers::Run(races, o.jobs, [&](size_t index, const SimRace::Result& r) {
        stats.at(races[index].level).Add(r);
        bar.Step(races[index].level);
    });
}

// Every career plays from level 1 to `last`; the levels from `first` on are reported.
bool RunCareers(const SimOptions& common, const RaceCommand::Options& o, int first, int last,
                std::map<int, RaceStats>& stats, std::map<int, CareerStats>& careers,
                std::vector<std::string>& errors) {
    SimCareer::Setup base;
    base.lastLevel = last;
    base.reaction = o.reaction;
    base.mistakes = o.mistakes;
    base.assets = common.assets;
    // The result can be ignored because Run has already refused a text that does not parse.
    // Without --buy the default of the setup stays.
    if (o.buy) SimCareer::ParseBuy(*o.buy, base.buy);
    for (int level = first; level <= last; ++level) careers.emplace(level, CareerStats(level));
    // Builds the setup from the index alone. The job and the handler of its answer both call it,
    // so the seed in an error message is the one the career was played with.
    auto setupOf = [&](size_t index) {
        SimCareer::Setup setup = base;
        setup.seed = SimCareer::CareerSeed(common.seed, static_cast<int>(index));
        return setup;
    };
    ProgressBar bar(static_cast<size_t>(o.runs), "careers");
    // The first callback plays a career and returns it as JSON, the second reads that back and
    // adds it up. The third makes an answer for a job that gave none: a career without levels
    // whose error is the reason, so it ends up in the errors like a career that failed by itself.
    return SimWorkers::RunJobs(
        static_cast<size_t>(o.runs), o.jobs, [&](size_t index) { return SimCareer::ToJson(SimCareer::Run(setupOf(index))); },
        [&](size_t index, const nlohmann::json& answer) {
            const SimCareer::Result career = SimCareer::FromJson(answer);
            const uint32_t seed = setupOf(index).seed;
            for (const SimCareer::Level& l : career.levels) {
                // Levels before the first reported one are played to build up the career, but they
                // have no entry in the maps, and at() would throw.
                if (l.level < first || l.level > last) continue;
                RaceStats& s = stats.at(l.level);
                // The first race is added here, so the loop below leaves out a stalled race with
                // the same seed; otherwise it would count twice.
                s.Add(l.first);
                // Stalls of the replays count as much as those of the first race.
                for (const SimRace::Result& stalled : l.stalled)
                    if (stalled.seed != l.first.seed) s.AddStall(stalled);
                careers.at(l.level).Add(l);
            }
            if (!career.error.empty())
                errors.push_back(std::to_string(index) + " (seed " + std::to_string(seed) + "): " + career.error);
            // A career that failed before its first level has an empty list, on which back() is
            // undefined, so the bar shows level 0.
            bar.Step(career.levels.empty() ? 0 : career.levels.back().level);
        },
        [&](size_t, const std::string& why) {
            SimCareer::Result lost;
            lost.error = why;
            return SimCareer::ToJson(lost);
        });
}

} // namespace

// Writes first and last on success and otherwise leaves them alone and sets why. "3-12" gives 3
// and 12; "7" has no dash, so both ends are 7.
bool RaceCommand::ParseLevels(const std::string& text, int& first, int& last, std::string& why) {
    const size_t dash = text.find('-');
    auto a = StrictInt::Parse(text.substr(0, dash));
    auto b = dash == std::string::npos ? a : StrictInt::Parse(text.substr(dash + 1));
    // Spaces and plus signs are refused for the whole text, whatever the integer parser makes of
    // them.
    if (!a || !b || text.find_first_of(" +") != std::string::npos) {
        why = "\"" + text + "\" is not a level or a range A-B";
        return false;
    }
    // With the first level at least 1 and the last not below it, the last needs no lower check of
    // its own. "5-3" is refused here, not swapped.
    if (*a < 1 || *b < *a || *b > kMaxLevel) {
        why = "levels \"" + text + "\" must run from 1 up, first <= last <= " + std::to_string(kMaxLevel);
        return false;
    }
    first = *a;
    last = *b;
    return true;
}

int RaceCommand::Run(const SimOptions& common, const Options& o) {
    int first = 0, last = 0;
    std::string why;
    if (!ParseLevels(o.levels, first, last, why)) {
        std::fprintf(stderr, "korvel-sim race: --levels %s\n", why.c_str());
        return 2;
    }
    // The float checks are written as negated comparisons so that NaN fails too: every comparison
    // with NaN is false, and a plain reaction < 0 would let it through.
    if (o.runs < 1 || o.jobs < 1 || !(o.reaction >= 0.0f) || !(o.mistakes >= 0.0f && o.mistakes <= 1.0f)) {
        std::fprintf(stderr, "korvel-sim race: --runs and --jobs must be at least 1, --reaction at least 0 and "
                             "--mistakes from 0 to 1\n");
        return 2;
    }
    // Needed just as the output of ParseBuy, which here checks the text; RunCareers parses it
    // again into its own setup.
    SimCareer::Buy buy = SimCareer::Buy::Cheapest;
    if (o.buy && (!o.progress || !SimCareer::ParseBuy(*o.buy, buy))) {
        std::fprintf(stderr, "korvel-sim race: --buy takes \"cheapest\" or \"none\", and only with --progress\n");
        return 2;
    }
    if (!o.replays.empty()) {
        std::error_code ec;
        // A folder that already exists is not an error for create_directories, so an earlier run's
        // folder can be used again.
        std::filesystem::create_directories(o.replays, ec);
        if (ec || !std::filesystem::is_directory(o.replays)) {
            std::fprintf(stderr, "korvel-sim race: --replays %s is not a folder that can be made (%s)\n",
                         o.replays.c_str(), ec.message().c_str());
            return 2;
        }
    }
    // Opened before the races, so a path that cannot be written is reported at once and not after
    // a long run.
    std::ofstream csv;
    if (!o.csv.empty()) {
        csv.open(o.csv);
        if (!csv) {
            std::fprintf(stderr, "korvel-sim race: cannot write %s\n", o.csv.c_str());
            return 2;
        }
    }

    std::map<int, RaceStats> stats;
    std::map<int, CareerStats> careers;
    // Every level of the range gets its entry now, as the callbacks look it up with at(). The map
    // is ordered, so the rows come out by level.
    for (int level = first; level <= last; ++level) stats.emplace(level, RaceStats(level));
    std::vector<std::string> careerErrors;
    const bool ran = o.progress ? RunCareers(common, o, first, last, stats, careers, careerErrors)
                                : RunRaces(common, o, first, last, stats);
    if (!ran) {
        std::fprintf(stderr, "korvel-sim race: no worker process could be started\n");
        return 1;
    }

    bool anyError = !careerErrors.empty();
    // One unbuildable level or one stall is enough for exit status 1, but the rows of the levels
    // are still written.
    for (auto& [level, s] : stats) anyError = anyError || !s.Errors().empty() || !s.Stalls().empty();
    const bool withCareers = o.progress;
    if (csv) {
        csv << RaceStats::CsvHeader() << (withCareers ? "," + CareerStats::CsvHeader() : "") << "\n";
        for (auto& [level, s] : stats)
            csv << s.CsvRow() << (withCareers ? "," + careers.at(level).CsvRow() : "") << "\n";
    }
    if (common.json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (auto& [level, s] : stats) {
            out.push_back(s.ToJson());
            // Sits inside the object just appended for the level, so the array keeps one object
            // per level with or without careers.
            if (withCareers) out.back()["progress"] = careers.at(level).ToJson();
        }
        std::printf("%s\n", out.dump(2).c_str());
    } else {
        // The joined text is a temporary that lives until printf has returned, so its c_str()
        // stays valid for the call.
        std::printf("%s%s\n", RaceStats::TableHeader().c_str(),
                    withCareers ? ("  " + CareerStats::TableHeader()).c_str() : "");
        for (auto& [level, s] : stats)
            std::printf("%s%s\n", s.TableRow().c_str(),
                        withCareers ? ("  " + careers.at(level).TableRow()).c_str() : "");
    }
    // From here on the output goes to stderr, which keeps standard output parseable as JSON.
    for (const std::string& e : careerErrors) std::fprintf(stderr, "korvel-sim race: career %s\n", e.c_str());
    const std::string assetsArg = common.assets.empty() ? "" : " --assets " + common.assets;
    // Every level that could not be built, with its reason, and every race in which the bot
    // stood still, with how to see it, whatever the output format.
    for (auto& [level, s] : stats) {
        for (auto& e : s.Errors()) std::fprintf(stderr, "korvel-sim race: level %d: %s\n", level, e.c_str());
        // Each stall is printed with a plot command that carries the level, seed, reaction and
        // assets folder of that race, ready to be pasted.
        for (auto& stall : s.Stalls())
            std::fprintf(
                stderr,
                "korvel-sim race: level %d: the player's racer stalled, %s (korvel-sim plot --level %d "
                "--seed %u --reaction %g%s)\n",
                level, stall.where.c_str(), level, stall.seed, o.reaction, assetsArg.c_str());
    }
    return anyError ? 1 : 0;
}
