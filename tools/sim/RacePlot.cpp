/*
 * Plays one race, draws it as an SVG of track position over time and can also write the samples as
 * CSV. Run fills the race setup and hands the one result to Svg and Csv, which build their text in
 * memory. Both read the racers' positions by the index of the shared list of sample times, and
 * they check each list's own length because it may differ.
 */
#include "tools/sim/RacePlot.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/progress/TerrainTable.h"

namespace {

// The margins leave a plot area of 1000 - 130 - 20 = 850 by 640 - 40 - 50 = 550. The terrain names
// are written in the wide left margin.
constexpr double kWidth = 1000, kHeight = 640, kLeft = 130, kRight = 20, kTop = 40, kBottom = 50;
constexpr const char* kRacerColour[SimRace::RACERS] = {"#d62728", "#1f77b4", "#2ca02c", "#9467bd"};

// The rank is given just for a race that was finished and not won; an unfinished one tells a fall
// from simply not arriving.
std::string Outcome(const SimRace::Result& r) {
    if (r.finished) return r.won ? "won" : "rank " + std::to_string(r.rank);
    return r.fell ? "fell into a trap" : "not finished";
}
constexpr const char* kRacerName[SimRace::RACERS] = {"player", "opponent 1", "opponent 2", "opponent 3"};

// Works character by character, so the ampersand of an entity just written is not escaped again.
// Quotes pass unchanged, which suits element text but not attribute values.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

} // namespace

std::string RacePlot::Svg(const SimRace::Result& r) {
    // At least 1, so that X never divides by zero, even for a race without samples.
    double tMax = 1.0;
    if (!r.times.empty()) tMax = std::max(tMax, r.times.back());
    // Leaves 5 units above the finish and grows further if a segment ends beyond that: a finish at
    // 200 gives 205, and a segment up to 230 makes it 230.
    float zMax = std::max(1.0f, r.endZ + 5.0f);
    for (auto& s : r.segments) zMax = std::max(zMax, s.endZ);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // With tMax 60, second 30 lands at 130 + 850 * 30 / 60 = 555.
    auto X = [&](double t) { return kLeft + plotW * t / tMax; };
    // SVG counts y downwards, so z is flipped: 0 is at the bottom, 40 + 550 = 590, and zMax at the
    // top, 40.
    auto Y = [&](double z) { return kTop + plotH * (1.0 - z / zMax); };

    std::ostringstream svg;
    // Holds for every floating-point number written below, coordinates as well as the duration:
    // one decimal and no exponent.
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << kLeft << "\" y=\"22\" font-size=\"15\">level " << r.level << ": "
        << Outcome(r) << ", "
        << r.duration << " s, " << r.changes << " shape changes</text>\n";
    // Terrain bands behind everything, labelled on the left.
    for (auto& s : r.segments) {
        // The end of a segment is further up the track, so it gives the upper edge. A very short
        // segment is still drawn half a pixel high.
        const double y0 = Y(s.endZ), y1 = Y(s.startZ);
        svg << "<rect x=\"" << kLeft << "\" y=\"" << y0 << "\" width=\"" << plotW << "\" height=\""
            << std::max(0.5, y1 - y0) << "\" fill=\"" << TerrainTable::Of(s.roadType).plotColour
            << "\" stroke=\"white\" stroke-width=\"0.5\"/>\n";
        // Bands lower than 9 pixels get no name, as the 11 pixel text would run into that of its
        // neighbours.
        if (y1 - y0 >= 9)
            svg << "<text x=\"" << kLeft - 4 << "\" y=\"" << (y0 + y1) / 2 + 4 << "\" text-anchor=\"end\">"
                << Escape(RoadTypeName(s.roadType)) << "</text>\n";
    }
    // Axes.
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << kTop + plotH << "\" x2=\"" << kLeft + plotW << "\" y2=\""
        << kTop + plotH << "\" stroke=\"black\"/>\n";
    // A mark every 5 s, or every 10 s for a race of more than 60 s, so the numbers do not crowd.
    for (int t = 0; t <= static_cast<int>(tMax); t += tMax > 60 ? 10 : 5)
        svg << "<text x=\"" << X(t) << "\" y=\"" << kTop + plotH + 15 << "\" text-anchor=\"middle\">" << t
            << "</text>\n";
    svg << "<text x=\"" << kLeft + plotW / 2 << "\" y=\"" << kHeight - 12
        << "\" text-anchor=\"middle\">game seconds (z of each racer up the track)</text>\n";
    // The player's shape changes as ticks on its line.
    for (int i = SimRace::RACERS - 1; i >= 0; --i) {
        // The loop counts down, so the player, racer 0, is drawn last and lies on top of the
        // opponents. An empty list would give a line without points.
        if (r.z[i].empty()) continue;
        svg << "<polyline fill=\"none\" stroke=\"" << kRacerColour[i] << "\" stroke-width=\"" << (i == 0 ? 2.5 : 1.5)
            << "\" points=\"";
        for (size_t k = 0; k < r.z[i].size() && k < r.times.size(); ++k)
            svg << X(r.times[k]) << "," << Y(r.z[i][k]) << " ";
        svg << "\"/>\n";
    }
    for (auto& [t, shape] : r.playerChanges) {
        // Finds the first sample at or after the change, which needs ascending times. With samples
        // at 0.0, 0.5 and 1.0, a change at 0.7 gives index 2: the dot sits at time 0.7 but at the
        // height of the sample at 1.0. A change after the last sample has no height and is left
        // out.
        size_t k = static_cast<size_t>(std::lower_bound(r.times.begin(), r.times.end(), t) - r.times.begin());
        if (k >= r.z[0].size()) continue;
        svg << "<circle cx=\"" << X(t) << "\" cy=\"" << Y(r.z[0][k]) << "\" r=\"3\" fill=\"black\"><title>"
            << Escape(PlayerTypeName(shape)) << "</title></circle>\n";
        svg << "<text x=\"" << X(t) + 4 << "\" y=\"" << Y(r.z[0][k]) - 4 << "\" font-size=\"9\">"
            << Escape(PlayerTypeName(shape)) << "</text>\n";
    }
    // The legend, in the upper right corner: one row per racer, 14 pixels apart, starting at the
    // top of the plot area.
    for (int i = 0; i < SimRace::RACERS; ++i) {
        const double y = kTop + 14.0 * i;
        svg << "<line x1=\"" << kWidth - 140 << "\" y1=\"" << y << "\" x2=\"" << kWidth - 120 << "\" y2=\"" << y
            << "\" stroke=\"" << kRacerColour[i] << "\" stroke-width=\"2.5\"/><text x=\"" << kWidth - 115
            << "\" y=\"" << y + 4 << "\">" << kRacerName[i] << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// One row per sample time, with a position and a shape column for each racer; racer 0 is the
// player.
std::string RacePlot::Csv(const SimRace::Result& r) {
    std::ostringstream csv;
    csv.setf(std::ios::fixed);
    csv.precision(2);
    csv << "t";
    for (int i = 0; i < SimRace::RACERS; ++i) csv << ",z" << i << ",shape" << i;
    csv << "\n";
    for (size_t k = 0; k < r.times.size(); ++k) {
        csv << r.times[k];
        for (int i = 0; i < SimRace::RACERS; ++i) {
            // A racer with fewer samples gets 0.00 and an empty shape, so every row keeps the same
            // number of columns.
            csv << "," << (k < r.z[i].size() ? r.z[i][k] : 0.0f) << ","
                << (k < r.shape[i].size() ? PlayerTypeName(r.shape[i][k]) : "");
        }
        csv << "\n";
    }
    return csv.str();
}

// Returns 1 when the level cannot be built or a file cannot be written, and 0 otherwise, whatever
// the outcome of the race.
int RacePlot::Run(const SimOptions& common, const Options& o) {
    SimRace::Setup setup;
    setup.level = o.level;
    setup.seed = common.seed;
    setup.reaction = o.reaction;
    setup.mistakes = o.mistakes;
    setup.assets = common.assets;
    // On for every plot. The --trace option goes to steps instead, so it does not decide what is
    // drawn.
    setup.trace = true;
    setup.steps = o.trace;
    const SimRace::Result r = SimRace::Run(setup);
    if (!r.built) {
        std::fprintf(stderr, "korvel-sim plot: level %d could not be built: %s\n", o.level, r.error.c_str());
        return 1;
    }
    std::ofstream out(o.out);
    out << Svg(r);
    // Writing to a stream that could not be opened sets its error state, so this one check after
    // the write also covers a bad path.
    if (!out) {
        std::fprintf(stderr, "korvel-sim plot: cannot write %s\n", o.out.c_str());
        return 1;
    }
    // Written after the SVG, so a CSV path that fails still leaves the finished drawing behind.
    if (!o.csv.empty()) {
        std::ofstream csv(o.csv);
        csv << Csv(r);
        if (!csv) {
            std::fprintf(stderr, "korvel-sim plot: cannot write %s\n", o.csv.c_str());
            return 1;
        }
    }
    std::printf("level %d: %s, %.1f s, %d shape changes -> %s\n", o.level,
                Outcome(r).c_str(),
                r.duration, r.changes, o.out.c_str());
    return 0;
}
