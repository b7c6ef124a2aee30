#include "tools/sim/TerrainTableExport.h"

#include <iterator>
#include <cmath>
#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/progress/TerrainTable.h"

namespace {

using nlohmann::ordered_json;

constexpr std::string_view kBanner = "korvel-sim terrain-table, from game/progress/TerrainTable.h; do not edit";

// The drive pairs as the shape templates name them: "pool" is _poolSpeed and _poolMaxSpeed.
constexpr std::string_view kDriveNames[] = {
    "road", "pool", "singlePlank", "elevator", "softBridge", "snowField", "desertField", "swampField", "railWay",
    "grassLand",
};
static_assert(std::size(kDriveNames) == TerrainTable::kDriveCount, "a name for every drive pair");

ordered_json Names(const TerrainTable::Shapes& shapes) {
    ordered_json out = ordered_json::array();
    for (PlayerType shape : shapes) out.push_back(PlayerTypeName(shape));
    return out;
}

// Offsets are set to the millimetre at most; rounding keeps the float's noise out of the file.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

ordered_json RowJson(const TerrainTable::Row& row) {
    return {
        {"name", RoadTypeName(row.type)},
        {"value", static_cast<int>(row.type)},
        {"drive", kDriveNames[static_cast<size_t>(row.drive)]},
        {"noDrive", row.noDrive},
        {"slope", row.slope},
        {"groundCollider", row.groundCollider},
        {"checkStartOffset", Rounded(row.checkStartOffset)},
        {"checkOverBlock", row.checkOverBlock},
        {"stopsOnEntry", Names(row.stopsOnEntry)},
        {"afloat", Names(row.afloat)},
        {"candidates", Names(row.candidates)},
        {"plotColour", row.plotColour},
    };
}

} // namespace

std::string TerrainTableExport::Json() {
    ordered_json drives = ordered_json::array();
    for (std::string_view name : kDriveNames) drives.push_back(name);
    std::string out = "{\n  \"generatedBy\": " + ordered_json(kBanner).dump() + ",\n";
    out += "  \"drives\": " + drives.dump() + ",\n  \"terrains\": [\n";
    for (size_t i = 0; i < TerrainTable::rows.size(); ++i)
        out += "    " + RowJson(TerrainTable::rows[i]).dump() + (i + 1 < TerrainTable::rows.size() ? ",\n" : "\n");
    return out + "  ]\n}\n";
}

int TerrainTableExport::Run() {
    std::fputs(Json().c_str(), stdout);
    return 0;
}
