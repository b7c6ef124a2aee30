/*
 * Collects what careers had on arriving at a level and turns it into JSON, CSV or table text. Each
 * arrival appends one entry to three parallel lists and adds to two running counts; the statistics
 * are worked out from these on every call. Without any career the statistics are NaN, and each
 * output shows that in its own way: null in JSON, an empty field in CSV, a dash in the table.
 */
#include "tools/sim/CareerStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace {

// The start value 0.0 makes the sum a double; with an int 0, accumulate would cut off the fraction
// at each step.
double Mean(const std::vector<double>& v) {
    if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// JSON has no NaN, so a missing value is written as an explicit null.
nlohmann::ordered_json Number(double v) {
    return std::isnan(v) ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(v);
}

} // namespace

void CareerStats::Add(const SimCareer::Level& arrival) {
    _coins.push_back(arrival.coins);
    _steps.push_back(arrival.upgradeSteps);
    _bonus.push_back(arrival.shapeBonus);
    _attempts += arrival.attempts;
    if (!arrival.won) ++_ended;
}

// Sorts a copy, so the list keeps its arrival order. For 10, 20, 40, 100 the result is (20 + 40) /
// 2 = 30; for 10, 20, 40 it is the middle value, 20.
double CareerStats::MedianCoins() const {
    if (_coins.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> v = _coins;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double CareerStats::MeanUpgradeSteps() const { return Mean(_steps); }
double CareerStats::MeanShapeBonus() const { return Mean(_bonus); }
// Three careers that took 1, 2 and 3 attempts give 6 / 3 = 2.0.
double CareerStats::AttemptsPerCareer() const {
    return _coins.empty() ? std::numeric_limits<double>::quiet_NaN()
                          : static_cast<double>(_attempts) / static_cast<double>(_coins.size());
}

nlohmann::ordered_json CareerStats::ToJson() const {
    return nlohmann::ordered_json{{"careers", Careers()},
                                  {"medianCoins", Number(MedianCoins())},
                                  {"upgradeSteps", Number(MeanUpgradeSteps())},
                                  {"shapeBonus", Number(MeanShapeBonus())},
                                  {"attempts", Number(AttemptsPerCareer())},
                                  {"ended", _ended}};
}

std::string CareerStats::CsvHeader() { return "careers,medianCoins,upgradeSteps,shapeBonus,attempts,ended"; }

std::string CareerStats::CsvRow() const {
    auto num = [](double v) { return std::isnan(v) ? std::string() : Fixed(v, 3); };
    return std::to_string(Careers()) + "," + num(MedianCoins()) + "," + num(MeanUpgradeSteps()) + "," +
           num(MeanShapeBonus()) + "," + num(AttemptsPerCareer()) + "," + std::to_string(_ended);
}

std::string CareerStats::TableHeader() {
    char buf[120];
    // The widths must match TableRow: the 6 columns of "bonus" are 5 for the number and 1 for the
    // percent sign there.
    std::snprintf(buf, sizeof buf, "%7s %6s %6s %6s %5s", "coins", "steps", "bonus", "races", "ended");
    return buf;
}

std::string CareerStats::TableRow() const {
    char buf[120];
    // The bonus is a fraction, so 0.1 prints as 10.0%. NaN times 100 is still NaN and keeps its
    // dash.
    std::snprintf(buf, sizeof buf, "%7s %6s %5s%% %6s %5d", Fixed(MedianCoins(), 0).c_str(),
                  Fixed(MeanUpgradeSteps(), 1).c_str(), Fixed(100.0 * MeanShapeBonus(), 1).c_str(),
                  Fixed(AttemptsPerCareer(), 2).c_str(), _ended);
    return buf;
}
