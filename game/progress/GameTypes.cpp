/*
 * Converts the player and road enumerations to and from their names through arrays indexed by
 * enumerator value. Names must therefore stay in enumerator order and keep the enumeration's
 * spelling, "Cliif" included.
 */
#include "game/progress/GameTypes.h"

#include <array>

namespace {

// "None" and "Max" are entries too, so both convert in either direction; IsRealPlayerType is the
// test that excludes them.
constexpr std::array<std::string_view, 15> kPlayerTypeNames = {
    "None", "Boat", "Car", "Plane", "Player", "Bike", "Wing", "Zuandiji",
    "Snowmobile", "Canoe", "SandCar", "MotoCycle", "Train", "Weeder", "Max",
};

constexpr std::array<std::string_view, kRoadTypeCount> kRoadTypeNames = {
    "Normal", "Pool", "UpStairs", "UpSteep", "Cliif", "PoolSteep", "End", "DownStairs",
    "DownSteep", "Train", "Bridge", "SinglePlank", "Container", "Elevator", "Trap",
    "ElevatorTop", "RockClimb", "SoftBridge", "SnowField", "DesertField", "SwampField",
    "RailWay", "GrassLand",
};

} // namespace

std::string PlayerTypeName(PlayerType type) {
    // A negative value becomes a huge size_t, so one comparison rejects both ends.
    auto i = static_cast<size_t>(type);
    return i < kPlayerTypeNames.size() ? std::string(kPlayerTypeNames[i]) : std::string();
}

std::optional<PlayerType> PlayerTypeFromName(std::string_view name) {
    // The match is exact and case-sensitive: "boat" finds nothing.
    for (size_t i = 0; i < kPlayerTypeNames.size(); ++i)
        if (kPlayerTypeNames[i] == name) return static_cast<PlayerType>(i);
    return std::nullopt;
}

std::string RoadTypeName(RoadType type) {
    auto i = static_cast<size_t>(type);
    return i < kRoadTypeNames.size() ? std::string(kRoadTypeNames[i]) : std::string();
}

std::optional<RoadType> RoadTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kRoadTypeNames.size(); ++i)
        if (kRoadTypeNames[i] == name) return static_cast<RoadType>(i);
    return std::nullopt;
}

// Accepts 1 to 13.
bool IsRealPlayerType(int value) {
    return value >= static_cast<int>(PlayerType::Boat) && value <= static_cast<int>(PlayerType::Weeder);
}
