#pragma once
// `korvel-sim terrain-matrix`: every terrain template against every shape. A lone racer
// of the shape runs start, plain road, the terrain, plain road and end; the matrix says
// whether it crossed, how long the terrain took, and whether it got stuck or fell. This
// keeps what the opponents believe (the candidate table) and what the physics does (the
// templates) in agreement.
#include <optional>
#include <string>
#include <vector>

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
    };

    static int Run(const SimOptions& options);
    static std::vector<Row> Measure(const SimOptions& options);

private:
    static Row RunOne(class HeadlessGame& game, const std::string& descriptor, PlayerType shape);
};
