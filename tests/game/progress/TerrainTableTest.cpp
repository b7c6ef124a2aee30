/*
 * Checks two promises of the terrain table: a road type it does not know gets the neutral
 * `unknown` row instead of some terrain's rules, and no row proposes a shape that the same row
 * stops.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/progress/TerrainTable.h"

namespace {

TEST(TerrainTableTest, AValueOutsideTheEnumerationGetsNoTerrainsRules) {
    // A template can carry any integer as its roadType.
    for (int value : {-1, kRoadTypeCount, 99}) {
        SCOPED_TRACE(value);
        const TerrainTable::Row& row = TerrainTable::Of(static_cast<RoadType>(value));
        EXPECT_EQ(&row, &TerrainTable::unknown);
        EXPECT_EQ(row.drive, TerrainTable::Drive::Road);
        EXPECT_FALSE(row.noDrive || row.slope || row.groundCollider || row.checkOverBlock || row.IsWater());
        EXPECT_EQ(row.checkStartOffset, 0.0f);
        EXPECT_TRUE(row.candidates.empty());
        EXPECT_TRUE(row.stopsOnEntry.empty());
    }
    // The counterpart of the loop: a value inside the enumeration reaches a row of the table
    // itself, here the last one.
    EXPECT_EQ(&TerrainTable::Of(RoadType::GrassLand), &TerrainTable::rows.back());
}

TEST(TerrainTableTest, NoTerrainProposesAShapeThatItStopsOrTheSameShapeTwice) {
    // An opponent told to take a shape the ground stops would stand there for good.
    for (const TerrainTable::Row& row : TerrainTable::rows) {
        SCOPED_TRACE(RoadTypeName(row.type));
        // One set serves both lists, so a shape in `afloat` and again in `candidates` fails as
        // well.
        std::set<PlayerType> seen;
        for (const TerrainTable::Shapes* list : {&row.afloat, &row.candidates})
            for (PlayerType shape : *list) {
                EXPECT_TRUE(IsRealPlayerType(static_cast<int>(shape)));
                EXPECT_TRUE(seen.insert(shape).second) << PlayerTypeName(shape) << " twice";
                EXPECT_FALSE(row.stopsOnEntry.Has(shape)) << PlayerTypeName(shape) << " proposed and stopped";
            }
    }
}

} // namespace
