#pragma once
// The game's shared enumerations. Values are fixed: tables and saved progress store them
// as integers and by name.
#include <optional>
#include <string>
#include <string_view>

enum class PlayerType {
    None = 0, Boat = 1, Car = 2, Plane = 3, Player = 4, Bike = 5, Wing = 6, Zuandiji = 7,
    Snowmobile = 8, Canoe = 9, SandCar = 10, MotoCycle = 11, Train = 12, Weeder = 13, Max = 14,
};

enum class PlayerControlType { None = 0, Normal = 1, Ai_1 = 2, Ai_2 = 3, Ai_3 = 4, Max = 5 };

enum class RoadType {
    Normal = 0, Pool = 1, UpStairs = 2, UpSteep = 3, Cliif = 4, PoolSteep = 5, End = 6,
    DownStairs = 7, DownSteep = 8, Train = 9, Bridge = 10, SinglePlank = 11, Container = 12,
    Elevator = 13, Trap = 14, ElevatorTop = 15, RockClimb = 16, SoftBridge = 17, SnowField = 18,
    DesertField = 19, SwampField = 20, RailWay = 21, GrassLand = 22,
};
constexpr int kRoadTypeCount = 23;

enum class GameProcessState { WaitStart = 0, Start = 1, End = 2 };
enum class AiProcessState { EarlyStage = 0, MetaPhase = 1, LaterStage = 2 };
enum class ShapeSkinType { Normal = 0, Skin1 = 1, Skin2 = 2, Max = 3 };
enum class GameMaterialId { Green = 0, Blue = 1, Pink = 2, Red = 3, Yellow = 4 };
enum class BlockType { Wood = 0, Rock = 1 };

// The enumeration's own spelling ("Boat", "Zuandiji", ...); empty for values outside it.
std::string PlayerTypeName(PlayerType type);
std::optional<PlayerType> PlayerTypeFromName(std::string_view name);
std::string RoadTypeName(RoadType type);
std::optional<RoadType> RoadTypeFromName(std::string_view name);
// True for Boat .. Weeder, the shapes a racer can have.
bool IsRealPlayerType(int value);
