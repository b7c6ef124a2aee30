#pragma once
// One level's races summed up: the row of `korvel-sim race` in the table, the CSV and the
// JSON. A race that could not be built is never a race played: it only adds to errors. A
// race in which the bot without mistakes stood still is played, and listed under stalls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/SimRace.h"

class RaceStats {
public:
    explicit RaceStats(int level) : _level(level) {}

    void Add(const SimRace::Result& race);
    // A stall of a race that is not counted otherwise (a career's replay of a lost level).
    void AddStall(const SimRace::Result& race) {
        if (!race.stall.empty()) _stalls.push_back({race.seed, race.stall});
    }

    int Level() const { return _level; }
    int Runs() const { return static_cast<int>(_durations.size()) + _unfinished; }
    double WinRate() const;
    const std::array<int, 5>& Ranks() const { return _ranks; }
    // Nothing (NaN) without a finished race.
    double MedianDuration() const;
    double P90Duration() const;
    double MedianGap() const;
    double ChangesPerRace() const;
    const std::array<int, SimRace::RACERS>& Stuck() const { return _stuck; }
    const std::array<int, SimRace::RACERS>& RolledOver() const { return _rolledOver; }
    const std::vector<std::string>& Errors() const { return _errors; }
    struct Stall {
        uint32_t seed; // plays the race again with `korvel-sim plot --seed`
        std::string where;
    };
    const std::vector<Stall>& Stalls() const { return _stalls; }

    // {"level", "runs", "winRate", "ranks", "medianDuration", "p90Duration", "medianGap",
    //  "changesPerRace", "stuck", "rolledOver", "stalls", "stalledRaces", "errors"}; stuck and
    //  rolledOver by racer, stalls the number of stalledRaces ({"seed", "where"} each).
    nlohmann::ordered_json ToJson() const;
    static std::string CsvHeader();
    std::string CsvRow() const;
    static std::string TableHeader();
    std::string TableRow() const;

private:
    int _level;
    int _wins = 0;
    int _unfinished = 0; // races that never reached the finish (held, out of time, a trap): lost, ranked 5
    int _changes = 0;
    std::array<int, 5> _ranks{};
    std::vector<double> _durations;
    std::vector<double> _gaps;
    std::array<int, SimRace::RACERS> _stuck{};
    std::array<int, SimRace::RACERS> _rolledOver{};
    std::vector<std::string> _errors;
    std::vector<Stall> _stalls;
    std::vector<int> _errorCounts;
};
