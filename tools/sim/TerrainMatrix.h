#pragma once
// `korvel-sim terrain-matrix`: every terrain template against every shape. A lone racer
// of the shape runs start, plain road, the terrain, plain road and end; the matrix says
// whether it crossed, how long the terrain took, and whether it got stuck or fell. This
// keeps what the opponents believe (the candidate table) and what the physics does (the
// templates) in agreement.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/GameTypes.h"
#include "tools/sim/SimOptions.h"

class TerrainMatrix {
public:
    struct Row {
        int roadId = -1;
        std::string descriptor;
        RoadType terrain = RoadType::Normal;
        std::optional<int> block;
        PlayerType shape = PlayerType::None;
        bool crossed = false;
        std::optional<double> time;
        bool stuck = false;
        bool fell = false;
        bool blocked = false; // held by the terrain's entry or exit rule, not just stalled
        // What the race proposes on this segment, best first (the opponents' and the
        // guide's knowledge), and where the row's shape stands in it.
        std::vector<PlayerType> candidates;
        std::optional<int> listed;
        bool built = false; // the track around the template could be laid
    };

    // Narrows a run to some rows; empty fields match everything. With trace set, every
    // physics step of every racer run is printed to stderr.
    struct Filter {
        std::string terrain;    // RoadType name
        std::string shape;      // PlayerType name
        std::string descriptor; // one segment descriptor, e.g. "26+3" or "1#0"
        bool trace = false;
        bool check = false; // print where the physics and the race's proposals disagree
    };

    static int Run(const SimOptions& options, const Filter& filter);
    // Nothing when a filter names no terrain or shape (logged).
    static std::optional<std::vector<Row>> Measure(const SimOptions& options, const Filter& filter);
    // One object per row: terrain, road, descriptor, block, shape, crossed, time, stuck, fell,
    // blocked, listed.
    static nlohmann::json ToJson(const std::vector<Row>& rows);
    // Where a segment's rows break the agreement: a proposed shape that does not cross, a
    // first proposal more than 5 % slower than the fastest shape, or (on cliffs, trains,
    // container stacks, traps and blocks) an unproposed shape that crosses. One line each.
    static std::vector<std::string> Disagreements(const std::vector<Row>& rows);

private:
    static Row RunOne(class HeadlessGame& game, const std::string& descriptor, PlayerType shape, bool trace);
};
