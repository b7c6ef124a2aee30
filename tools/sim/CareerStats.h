#pragma once
// What the careers of `korvel-sim race --progress` had on arriving at one level: coins,
// upgrade levels bought, the speed bonus of the level's shapes, and the races it took.
// Their first races at the level are summed up by RaceStats beside it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/SimCareer.h"

class CareerStats {
public:
    explicit CareerStats(int level) : _level(level) {}

    void Add(const SimCareer::Level& arrival);

    int Careers() const { return static_cast<int>(_coins.size()); }
    // Careers that lost the level SimCareer::MAX_ATTEMPTS times and ended there.
    int Ended() const { return _ended; }
    double MedianCoins() const;
    double MeanUpgradeSteps() const;
    double MeanShapeBonus() const; // 0.1 = +10 %
    double AttemptsPerCareer() const;

    // {"careers", "medianCoins", "upgradeSteps", "shapeBonus", "attempts", "ended"}
    nlohmann::ordered_json ToJson() const;
    static std::string CsvHeader(); // columns to append to RaceStats'
    std::string CsvRow() const;
    static std::string TableHeader();
    std::string TableRow() const;

private:
    int _level;
    int _ended = 0;
    int _attempts = 0;
    std::vector<double> _coins;
    std::vector<double> _steps;
    std::vector<double> _bonus;
};
