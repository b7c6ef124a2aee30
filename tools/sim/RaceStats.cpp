/*
 * Sums the races of one level into counters and sample lists and prints them as JSON, a CSV row or
 * a table line. Add sends a race down one of three paths: not built goes to the error texts,
 * finished gives a duration, the rest raise _unfinished. Runs adds the last two, so rates and
 * means divide by built races while medians rest on finished ones. NaN stands for a figure without
 * samples, and each output renders it in its own way. The static headers must keep the column
 * order of their row functions.
 */
#include "tools/sim/RaceStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kRacerNames[SimRace::RACERS] = {"Normal", "Ai_1", "Ai_2", "Ai_3"};

// Takes the list by value because it sorts it, which leaves the members in the order the races
// came.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    // Nearest rank, so the figure is always a race that happened.
    const double pos = q * static_cast<double>(values.size() - 1);
    // The result is interpolated between two neighbouring samples: for 40 and 50 with q 0.9, pos
    // is 0.9, lo 0, hi 1 and the result 49. With one sample hi is held at 0, so that sample comes
    // back.
    const size_t lo = static_cast<size_t>(std::floor(pos));
    const size_t hi = std::min(lo + 1, values.size() - 1);
    const double frac = pos - static_cast<double>(lo);
    return values[lo] + (values[hi] - values[lo]) * frac;
}

nlohmann::ordered_json Number(double v) {
    return std::isnan(v) ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(v);
}

nlohmann::ordered_json ByRacer(const std::array<int, SimRace::RACERS>& counts) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (int i = 0; i < SimRace::RACERS; ++i) out[kRacerNames[i]] = counts[i];
    return out;
}

std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Slash(const int* values, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? "/" : "") + std::to_string(values[i]);
    return s;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (auto& t : texts) out += (out.empty() ? "" : "; ") + t;
    return out;
}

// Commas and line breaks in a text stay inside one cell, and a quote in it is doubled: a"b becomes
// "a""b".
std::string CsvQuote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

void RaceStats::Add(const SimRace::Result& race) {
    if (!race.built) {
        const std::string text = race.error.empty() ? "could not be built" : race.error;
        // Equal texts share one entry; _errorCounts runs parallel to _errors, so both must grow
        // together.
        auto it = std::find(_errors.begin(), _errors.end(), text);
        if (it == _errors.end()) {
            _errors.push_back(text);
            _errorCounts.push_back(1);
        } else {
            ++_errorCounts[static_cast<size_t>(it - _errors.begin())];
        }
        return;
    }
    if (race.finished) {
        _durations.push_back(race.duration);
        // Gaps are kept for finished races ranked 4 or better, so this list can be shorter than
        // _durations.
        if (race.rank <= 4) _gaps.push_back(race.gap);
    } else {
        ++_unfinished;
    }
    // _ranks has five slots, so the rank is forced into 1 to 5 before it becomes an index; an
    // unfinished race lands in the fifth whatever rank it carries.
    const int rank = race.finished ? std::clamp(race.rank, 1, 5) : 5;
    ++_ranks[static_cast<size_t>(rank - 1)];
    if (race.finished && race.won && rank == 1) ++_wins;
    _changes += race.changes;
    if (!race.stall.empty()) _stalls.push_back({race.seed, race.stall});
    for (int i = 0; i < SimRace::RACERS; ++i) {
        _stuck[i] += race.stuck[i] ? 1 : 0;
        _rolledOver[i] += race.rolledOver[i] ? 1 : 0;
    }
}

double RaceStats::WinRate() const { return Runs() ? static_cast<double>(_wins) / Runs() : 0.0; }
double RaceStats::MedianDuration() const { return Quantile(_durations, 0.5); }
double RaceStats::P90Duration() const { return Quantile(_durations, 0.9); }
double RaceStats::MedianGap() const { return Quantile(_gaps, 0.5); }
double RaceStats::ChangesPerRace() const {
    return Runs() ? static_cast<double>(_changes) / Runs() : std::numeric_limits<double>::quiet_NaN();
}

nlohmann::ordered_json RaceStats::ToJson() const {
    nlohmann::ordered_json errors = nlohmann::ordered_json::array();
    // A text met in three races is followed by (3 races); a single one stays bare.
    for (size_t i = 0; i < _errors.size(); ++i)
        errors.push_back(_errorCounts[i] > 1 ? _errors[i] + " (" + std::to_string(_errorCounts[i]) + " races)"
                                             : _errors[i]);
    nlohmann::ordered_json stalled = nlohmann::ordered_json::array();
    for (const Stall& s : _stalls) stalled.push_back({{"seed", s.seed}, {"where", s.where}});
    return nlohmann::ordered_json{{"level", _level},
            {"runs", Runs()},
            {"winRate", WinRate()},
            {"ranks", _ranks},
            {"medianDuration", Number(MedianDuration())},
            {"p90Duration", Number(P90Duration())},
            {"medianGap", Number(MedianGap())},
            {"changesPerRace", Number(ChangesPerRace())},
            {"stuck", ByRacer(_stuck)},
            {"rolledOver", ByRacer(_rolledOver)},
            {"stalls", _stalls.size()},
            {"stalledRaces", stalled},
            {"errors", errors}};
}

std::string RaceStats::CsvHeader() {
    std::string h = "level,runs,winRate,rank1,rank2,rank3,rank4,rank5,medianDuration,p90Duration,medianGap,"
                    "changesPerRace";
    // Gives stuck_Normal to stuck_Ai_3, then the same for rolledOver, in the order CsvRow appends
    // them; the full header has 23 columns.
    for (const char* what : {"stuck", "rolledOver"})
        for (const char* racer : kRacerNames) h += std::string(",") + what + "_" + racer;
    return h + ",stalls,stalledRaces,errors";
}

std::string RaceStats::CsvRow() const {
    // Leaves the cell empty for NaN, where Fixed alone would put a dash into a numeric column.
    auto num = [](double v) { return std::isnan(v) ? std::string() : Fixed(v, 3); };
    std::string row = std::to_string(_level) + "," + std::to_string(Runs()) + "," + Fixed(WinRate(), 3);
    for (int n : _ranks) row += "," + std::to_string(n);
    row += "," + num(MedianDuration()) + "," + num(P90Duration()) + "," + num(MedianGap()) + "," +
           num(ChangesPerRace());
    for (int n : _stuck) row += "," + std::to_string(n);
    for (int n : _rolledOver) row += "," + std::to_string(n);
    std::vector<std::string> stalled;
    for (const Stall& s : _stalls) stalled.push_back("seed " + std::to_string(s.seed) + ": " + s.where);
    // The errors cell lists the distinct texts without their counts, unlike the JSON.
    return row + "," + std::to_string(_stalls.size()) + "," + CsvQuote(Joined(stalled)) + "," +
           CsvQuote(Joined(_errors));
}

std::string RaceStats::TableHeader() {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%5s %5s %6s  %-19s %6s %6s %6s %5s  %-15s %-15s %6s %s", "level", "runs",
                  "win%", "ranks 1/2/3/4/5", "med s", "p90 s", "gap", "chg", "stuck P/1/2/3",
                  "rolled P/1/2/3", "stalls", "errors");
    return buf;
}

std::string RaceStats::TableRow() const {
    char buf[300];
    // The strings behind c_str() are temporaries that live until the end of this statement, long
    // enough for snprintf. The errors column shows the number of distinct texts, blank for none.
    std::snprintf(buf, sizeof buf, "%5d %5d %6s  %-19s %6s %6s %6s %5s  %-15s %-15s %6zu %s", _level, Runs(),
                  Runs() ? Fixed(100.0 * WinRate(), 1).c_str() : "-", Slash(_ranks.data(), 5).c_str(),
                  Fixed(MedianDuration(), 1).c_str(), Fixed(P90Duration(), 1).c_str(),
                  Fixed(MedianGap(), 1).c_str(), Fixed(ChangesPerRace(), 1).c_str(),
                  Slash(_stuck.data(), SimRace::RACERS).c_str(),
                  Slash(_rolledOver.data(), SimRace::RACERS).c_str(), _stalls.size(),
                  _errors.empty() ? "" : std::to_string(_errors.size()).c_str());
    return buf;
}
