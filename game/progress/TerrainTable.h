#pragma once
// What each terrain type means to the racers, the track builder, the opponents and the
// tools: one row per RoadType, in the enumeration's order. A new terrain is a row here and,
// if shapes act on it, its handlers in PlayerControl_Terrain.cpp. tools/assetgen reads the
// rows from terrain_table.json, which `korvel-sim terrain-table` writes and a test compares.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "game/progress/GameTypes.h"

struct TerrainTable {
    // Which drive-and-cap pair of the shape's template pushes and caps a racer here.
    enum class Drive : uint8_t {
        Road, Pool, SinglePlank, Elevator, SoftBridge, SnowField, DesertField, SwampField, RailWay, GrassLand,
    };
    static constexpr int kDriveCount = static_cast<int>(Drive::GrassLand) + 1;

    // A few shapes in order (the opponents' candidates best first), each at most once.
    class Shapes {
    public:
        constexpr Shapes() = default;
        constexpr Shapes(std::initializer_list<PlayerType> shapes) {
            for (PlayerType shape : shapes) _items[_count++] = shape;
        }
        constexpr bool Has(PlayerType shape) const {
            for (PlayerType s : *this)
                if (s == shape) return true;
            return false;
        }
        constexpr const PlayerType* begin() const { return _items.data(); }
        constexpr const PlayerType* end() const { return _items.data() + _count; }
        constexpr size_t size() const { return _count; }
        constexpr bool empty() const { return _count == 0; }
        constexpr bool operator==(const Shapes&) const = default;

    private:
        std::array<PlayerType, static_cast<size_t>(PlayerType::Max)> _items{};
        uint8_t _count = 0;
    };

    struct Row {
        RoadType type = RoadType::Normal;
        Drive drive = Drive::Road;
        // Nobody is driven here: racers roll on the speed they arrive with.
        bool noDrive = false;
        // Slope gravity (-1) instead of ordinary ground's, and no brake on rolling back.
        bool slope = false;
        // Flat ground without colliders of its own: the track lays one slab under a run of it.
        bool groundCollider = false;
        // The segment counts as under a racer this far before it starts, so a face or a first
        // step is met in time.
        float checkStartOffset = 0.0f;
        // The plane climbs by the height of the segment's obstacle as well.
        bool checkOverBlock = false;
        // Arriving on the ground here stops these shapes (a wing only when it is not gliding).
        Shapes stopsOnEntry{};
        // Water: the hulls, proposed ahead of the candidates once a racer is over it. A hull
        // leaving water runs aground unless it floats straight on to more water.
        Shapes afloat{};
        // The shapes the race proposes here, best first.
        Shapes candidates{};
        // The band of the terrain in `korvel-sim plot`.
        std::string_view plotColour = "#dddddd";

        constexpr bool IsWater() const { return !afloat.empty(); }
    };

    // The row of `type`; a value outside the enumeration (a bad template) gets no terrain's
    // rules: driven as on road, nothing proposed, nothing stopped.
    static constexpr const Row& Of(RoadType type);

    static const std::array<Row, kRoadTypeCount> rows;
    static const Row unknown;
};

namespace terrain_table_detail {
using PT = PlayerType;
using Drive = TerrainTable::Drive;
using Shapes = TerrainTable::Shapes;

inline constexpr Shapes kOnlyPlane{PT::Plane};
inline constexpr Shapes kClimbers{PT::Player, PT::Plane};
inline constexpr Shapes kRamp{PT::Car, PT::MotoCycle, PT::Bike, PT::Snowmobile, PT::SandCar, PT::Weeder, PT::Player};
inline constexpr Shapes kPlank{PT::MotoCycle, PT::Bike, PT::Player, PT::Plane};
inline constexpr Shapes kPlankStops{PT::Car, PT::Zuandiji, PT::Snowmobile, PT::SandCar, PT::Weeder, PT::Wing};
inline constexpr Shapes kWaders{PT::Player, PT::Bike, PT::MotoCycle, PT::Car, PT::SandCar, PT::Plane, PT::Wing};
inline constexpr std::string_view kStairsColour = "#c9b79c";
inline constexpr std::string_view kPlankColour = "#caa56b";
} // namespace terrain_table_detail

inline constexpr TerrainTable::Row TerrainTable::unknown{};

inline constexpr std::array<TerrainTable::Row, kRoadTypeCount> TerrainTable::rows = [] {
    using namespace terrain_table_detail;
    using RT = RoadType;
    return std::array<Row, kRoadTypeCount>{{
        {.type = RT::Normal, .groundCollider = true,
         .candidates = {PT::Car, PT::MotoCycle, PT::Bike, PT::Player, PT::Plane, PT::Zuandiji, PT::Snowmobile,
                        PT::SandCar, PT::Weeder, PT::Wing}},
        {.type = RT::Pool, .drive = Drive::Pool, .afloat = {PT::Boat, PT::Canoe}, .candidates = kWaders,
         .plotColour = "#7fb8e6"},
        {.type = RT::UpStairs, .slope = true, .checkStartOffset = -0.5f,
         .stopsOnEntry = {PT::Boat, PT::Car, PT::Bike, PT::Zuandiji, PT::Snowmobile, PT::Canoe, PT::SandCar,
                          PT::Train, PT::Weeder, PT::Wing},
         .candidates = kClimbers, .plotColour = kStairsColour},
        {.type = RT::UpSteep, .slope = true, .checkStartOffset = -0.5f, .stopsOnEntry = {PT::Boat, PT::Canoe},
         .candidates = kRamp, .plotColour = "#b0a090"},
        {.type = RT::Cliif, .checkStartOffset = -0.5f, .candidates = kOnlyPlane, .plotColour = "#8c7b6b"},
        {.type = RT::PoolSteep, .slope = true, .checkStartOffset = -0.2f, .candidates = kRamp,
         .plotColour = "#7fb8e6"},
        {.type = RT::End, .noDrive = true, .plotColour = "#ffd700"},
        {.type = RT::DownStairs, .noDrive = true,
         .candidates = {PT::Player, PT::Car, PT::MotoCycle, PT::Bike, PT::Snowmobile, PT::SandCar, PT::Weeder,
                        PT::Plane, PT::Zuandiji, PT::Wing},
         .plotColour = kStairsColour},
        {.type = RT::DownSteep, .noDrive = true, .candidates = kRamp, .plotColour = "#b0a090"},
        {.type = RT::Train, .checkOverBlock = true, .candidates = kOnlyPlane, .plotColour = "#b07070"},
        {.type = RT::Bridge, .checkOverBlock = true,
         .candidates = {PT::Car, PT::MotoCycle, PT::Bike, PT::Snowmobile, PT::SandCar, PT::Weeder, PT::Player,
                        PT::Zuandiji, PT::Plane, PT::Wing},
         .plotColour = kPlankColour},
        {.type = RT::SinglePlank, .drive = Drive::SinglePlank, .stopsOnEntry = kPlankStops, .candidates = kPlank,
         .plotColour = kPlankColour},
        {.type = RT::Container, .checkOverBlock = true, .candidates = kOnlyPlane, .plotColour = "#d08a3c"},
        {.type = RT::Elevator, .drive = Drive::Elevator, .slope = true, .checkStartOffset = -0.5f,
         .stopsOnEntry = {PT::Boat, PT::Car, PT::Bike, PT::Wing, PT::Zuandiji, PT::Snowmobile, PT::Canoe,
                          PT::SandCar, PT::MotoCycle, PT::Train, PT::Weeder},
         .candidates = kClimbers, .plotColour = kStairsColour},
        {.type = RT::Trap, .candidates = kOnlyPlane, .plotColour = "#444444"},
        {.type = RT::ElevatorTop, .candidates = kClimbers, .plotColour = kStairsColour},
        {.type = RT::RockClimb, .checkStartOffset = -0.6f, .candidates = kClimbers, .plotColour = "#8c7b6b"},
        {.type = RT::SoftBridge, .drive = Drive::SoftBridge, .stopsOnEntry = kPlankStops, .candidates = kPlank,
         .plotColour = kPlankColour},
        {.type = RT::SnowField, .drive = Drive::SnowField, .groundCollider = true,
         .candidates = {PT::Snowmobile, PT::Player, PT::Bike, PT::MotoCycle, PT::Car, PT::SandCar, PT::Weeder,
                        PT::Plane, PT::Zuandiji, PT::Wing},
         .plotColour = "#e8f0f8"},
        {.type = RT::DesertField, .drive = Drive::DesertField, .groundCollider = true,
         .candidates = {PT::SandCar, PT::Snowmobile, PT::Player, PT::Bike, PT::MotoCycle, PT::Car, PT::Weeder,
                        PT::Plane, PT::Zuandiji, PT::Wing},
         .plotColour = "#ecd28c"},
        {.type = RT::SwampField, .drive = Drive::SwampField, .checkStartOffset = -0.5f,
         .afloat = {PT::Canoe, PT::Boat}, .candidates = kWaders, .plotColour = "#8fa86a"},
        {.type = RT::RailWay, .drive = Drive::RailWay, .groundCollider = true,
         .candidates = {PT::Train, PT::Car, PT::MotoCycle, PT::Bike, PT::Player, PT::Plane, PT::Zuandiji,
                        PT::Snowmobile, PT::SandCar, PT::Weeder, PT::Wing},
         .plotColour = "#b07070"},
        {.type = RT::GrassLand, .drive = Drive::GrassLand, .groundCollider = true, .checkStartOffset = -3.0f,
         .candidates = {PT::Weeder, PT::Snowmobile, PT::Player, PT::Bike, PT::MotoCycle, PT::SandCar, PT::Car,
                        PT::Plane, PT::Zuandiji, PT::Wing},
         .plotColour = "#9ccc65"},
    }};
}();

constexpr const TerrainTable::Row& TerrainTable::Of(RoadType type) {
    const auto i = static_cast<size_t>(type);
    return i < rows.size() ? rows[i] : unknown;
}

static_assert(
    [] {
        for (size_t i = 0; i < TerrainTable::rows.size(); ++i)
            if (TerrainTable::rows[i].type != static_cast<RoadType>(i)) return false;
        return true;
    }(),
    "terrain rows are in RoadType order");
