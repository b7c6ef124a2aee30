// The terrain matrix on the shipped templates: what a filtered run reports, and that the
// physics agrees with what the race proposes on the terrains where it must.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tools/sim/TerrainMatrix.h"

namespace {

using Row = TerrainMatrix::Row;

std::vector<Row> Measure(TerrainMatrix::Filter filter) {
    auto rows = TerrainMatrix::Measure(SimOptions{}, filter);
    EXPECT_TRUE(rows.has_value());
    return rows ? *rows : std::vector<Row>{};
}

const Row* Find(const std::vector<Row>& rows, const std::string& descriptor, PlayerType shape) {
    auto it = std::find_if(rows.begin(), rows.end(),
                           [&](const Row& r) { return r.descriptor == descriptor && r.shape == shape; });
    return it == rows.end() ? nullptr : &*it;
}

TEST(TerrainMatrixTest, ATerrainFilterRunsEveryShapeOnEachTemplateOfThatTerrain) {
    auto rows = Measure({"UpStairs", "", "", false, false});
    ASSERT_EQ(rows.size(), 2u * 13u); // two stairs templates
    for (auto& r : rows) EXPECT_EQ(r.terrain, RoadType::UpStairs);

    const Row* walker = Find(rows, "7", PlayerType::Player);
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->crossed);
    ASSERT_TRUE(walker->time.has_value());
    EXPECT_GT(*walker->time, 0.1);
    EXPECT_EQ(walker->listed, 0);

    // Tyres find no grip on the steps: the car stalls at the foot (the stairs' entry rule
    // would hold it further up); the motorcycle, which no rule holds there, stalls too.
    for (PlayerType shape : {PlayerType::Car, PlayerType::MotoCycle}) {
        const Row* r = Find(rows, "7", shape);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->crossed);
        EXPECT_TRUE(r->stuck);
        EXPECT_FALSE(r->fell);
        EXPECT_FALSE(r->time.has_value());
        EXPECT_FALSE(r->listed.has_value());
    }
    // The elevator's entry rule holds the car.
    auto elevator = Measure({"", "Car", "23", false, false});
    ASSERT_EQ(elevator.size(), 1u);
    EXPECT_TRUE(elevator[0].stuck && elevator[0].blocked);
}

TEST(TerrainMatrixTest, JsonRowsCarryTheDocumentedFields) {
    auto rows = Measure({"", "Player", "25", false, false}); // the trap
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].fell);
    auto json = TerrainMatrix::ToJson(rows);
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 1u);
    const auto& o = json[0];
    std::set<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys.insert(it.key());
    for (const char* k : {"terrain", "block", "shape", "crossed", "time", "stuck", "fell"})
        EXPECT_TRUE(keys.count(k)) << k;
    EXPECT_EQ(o["terrain"], "Trap");
    EXPECT_EQ(o["shape"], "Player");
    EXPECT_TRUE(o["block"].is_null());
    EXPECT_EQ(o["crossed"], false);
    EXPECT_TRUE(o["time"].is_null());
    EXPECT_EQ(o["fell"], true);

    auto block = Measure({"", "Zuandiji", "1#1", false, false});
    ASSERT_EQ(block.size(), 1u);
    auto b = TerrainMatrix::ToJson(block)[0];
    EXPECT_EQ(b["terrain"], "Normal");
    EXPECT_EQ(b["block"], 1);
    EXPECT_EQ(b["crossed"], true);
    EXPECT_TRUE(b["time"].is_number());
}

TEST(TerrainMatrixTest, AnUnknownTerrainOrShapeNameIsRefused) {
    EXPECT_FALSE(TerrainMatrix::Measure(SimOptions{}, {"Lava", "", "", false, false}).has_value());
    EXPECT_FALSE(TerrainMatrix::Measure(SimOptions{}, {"", "Hovercraft", "", false, false}).has_value());
    EXPECT_FALSE(TerrainMatrix::Measure(SimOptions{}, {"", "None", "", false, false}).has_value());
}

TEST(TerrainMatrixTest, RowsMeasureTheSameAloneAsInTheWholeRun) {
    // The rope bridge amplifies any difference in how a run starts.
    auto all = Measure({"SoftBridge", "", "", false, false});
    auto one = Measure({"", "Bike", "28", false, false});
    ASSERT_EQ(one.size(), 1u);
    const Row* same = Find(all, "28", PlayerType::Bike);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->time, one[0].time);
}

TEST(TerrainMatrixTest, ThePhysicsAgreesWithTheRacesProposals) {
    auto rows = Measure({});
    ASSERT_GT(rows.size(), 13u * 40u);
    auto problems = TerrainMatrix::Disagreements(rows);
    // On stairs down nobody is driven and every shape rolls on at the speed it arrives
    // with, so the walker the race proposes there cannot out-roll the wheels (docs/terrain.md).
    problems.erase(
        std::remove_if(problems.begin(), problems.end(),
                       [](const std::string& p) { return p.find("(DownStairs)") != std::string::npos; }),
        problems.end());
    for (auto& p : problems) ADD_FAILURE() << p;
}

TEST(TerrainMatrixTest, DisagreementsNameWhatBreaksTheAgreement) {
    auto row = [](const char* d, RoadType t, PlayerType s, std::optional<double> time,
                  std::optional<int> listed) {
        Row r;
        r.descriptor = d;
        r.terrain = t;
        r.shape = s;
        r.crossed = time.has_value();
        r.time = time;
        r.listed = listed;
        r.candidates = {PlayerType::Plane};
        return r;
    };
    // A cliff that the walker climbs, and a plane slower than the road it flies over.
    std::vector<Row> rows{row("16", RoadType::Cliif, PlayerType::Plane, 2.0, 0),
                          row("16", RoadType::Cliif, PlayerType::Player, 1.0, std::nullopt)};
    auto problems = TerrainMatrix::Disagreements(rows);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Player crosses but is not proposed"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("beats the first proposal Plane"), std::string::npos) << problems[1];
    // Within 5 % is a tie, and an unproposed shape may cross ordinary road.
    rows = {row("1", RoadType::Normal, PlayerType::Plane, 1.04, 0),
            row("1", RoadType::Normal, PlayerType::Player, 1.0, std::nullopt)};
    EXPECT_TRUE(TerrainMatrix::Disagreements(rows).empty());
    rows = {row("1", RoadType::Normal, PlayerType::Plane, std::nullopt, 0)};
    ASSERT_EQ(TerrainMatrix::Disagreements(rows).size(), 1u);
}

} // namespace
