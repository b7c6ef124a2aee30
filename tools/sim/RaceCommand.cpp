#include "tools/sim/RaceCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "game/progress/StrictInt.h"
#include "tools/sim/RaceStats.h"
#include "tools/sim/SimWorkers.h"

namespace {

constexpr int kMaxLevel = 100000;

class ProgressBar {
public:
    explicit ProgressBar(size_t total) : _total(total), _shown(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        if (_shown && _drawn) std::fprintf(stderr, "\r\033[K");
    }
    void Step(int level) {
        ++_done;
        if (!_shown) return;
        const auto now = std::chrono::steady_clock::now();
        if (_done < _total && now - _last < std::chrono::milliseconds(100)) return;
        _last = now;
        _drawn = true;
        constexpr int width = 40;
        const int filled = static_cast<int>(width * _done / _total);
        const double secs = std::chrono::duration<double>(now - _begin).count();
        const double eta = _done ? secs * static_cast<double>(_total - _done) / static_cast<double>(_done) : 0.0;
        std::fprintf(stderr, "\r[%s%s] %zu/%zu races, level %d, %.0f s, ~%.0f s left\033[K",
                     std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(width - filled), '.').c_str(), _done, _total, level, secs, eta);
        std::fflush(stderr);
    }

private:
    size_t _total;
    size_t _done = 0;
    bool _shown;
    bool _drawn = false;
    std::chrono::steady_clock::time_point _begin = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _last{};
};

} // namespace

bool RaceCommand::ParseLevels(const std::string& text, int& first, int& last, std::string& why) {
    const size_t dash = text.find('-');
    auto a = StrictInt::Parse(text.substr(0, dash));
    auto b = dash == std::string::npos ? a : StrictInt::Parse(text.substr(dash + 1));
    if (!a || !b || text.find_first_of(" +") != std::string::npos) {
        why = "\"" + text + "\" is not a level or a range A-B";
        return false;
    }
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
    if (o.runs < 1 || o.jobs < 1 || !(o.reaction >= 0.0f) || !(o.mistakes >= 0.0f && o.mistakes <= 1.0f)) {
        std::fprintf(stderr, "korvel-sim race: --runs and --jobs must be at least 1, --reaction at least 0 and "
                             "--mistakes from 0 to 1\n");
        return 2;
    }
    std::ofstream csv;
    if (!o.csv.empty()) {
        csv.open(o.csv);
        if (!csv) {
            std::fprintf(stderr, "korvel-sim race: cannot write %s\n", o.csv.c_str());
            return 2;
        }
    }

    std::vector<SimRace::Setup> races;
    for (int level = first; level <= last; ++level)
        for (int run = 0; run < o.runs; ++run) {
            SimRace::Setup setup;
            setup.level = level;
            setup.seed = SimRace::RaceSeed(common.seed, level, run);
            setup.reaction = o.reaction;
            setup.mistakes = o.mistakes;
            setup.assets = common.assets;
            races.push_back(setup);
        }
    std::map<int, RaceStats> stats;
    for (int level = first; level <= last; ++level) stats.emplace(level, RaceStats(level));
    {
        ProgressBar bar(races.size());
        const bool ok = SimWorkers::Run(races, o.jobs, [&](size_t index, const SimRace::Result& r) {
            stats.at(races[index].level).Add(r);
            bar.Step(races[index].level);
        });
        if (!ok) {
            std::fprintf(stderr, "korvel-sim race: no worker process could be started\n");
            return 1;
        }
    }

    bool anyError = false;
    for (auto& [level, s] : stats) anyError = anyError || !s.Errors().empty() || !s.Stalls().empty();
    if (csv) {
        csv << RaceStats::CsvHeader() << "\n";
        for (auto& [level, s] : stats) csv << s.CsvRow() << "\n";
    }
    if (common.json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (auto& [level, s] : stats) out.push_back(s.ToJson());
        std::printf("%s\n", out.dump(2).c_str());
    } else {
        std::printf("%s\n", RaceStats::TableHeader().c_str());
        for (auto& [level, s] : stats) std::printf("%s\n", s.TableRow().c_str());
    }
    const std::string assetsArg = common.assets.empty() ? "" : " --assets " + common.assets;
    // Every level that could not be built, with its reason, and every race in which the bot
    // stood still, with how to see it, whatever the output format.
    for (auto& [level, s] : stats) {
        for (auto& e : s.Errors()) std::fprintf(stderr, "korvel-sim race: level %d: %s\n", level, e.c_str());
        for (auto& stall : s.Stalls())
            std::fprintf(
                stderr,
                "korvel-sim race: level %d: the player's racer stalled, %s (korvel-sim plot --level %d "
                "--seed %u --reaction %g%s)\n",
                level, stall.where.c_str(), level, stall.seed, o.reaction, assetsArg.c_str());
    }
    return anyError ? 1 : 0;
}
