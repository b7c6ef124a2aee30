#pragma once
// Reads the game data tables from their JSON text. Every problem (a missing table, text
// that is not JSON, a row of the wrong shape, a value of the wrong JSON type or outside
// what its field holds, a text or track past the limits) is logged as an error naming the
// table, row and key, and collected for the data check. A bad row is skipped; a missing key
// keeps the field's default; an unknown key is ignored.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct LevelData;
struct RandRoadData;
struct CoinRewardData;
struct SpeedUpgradeData;
struct SkinData;
struct AiChangeData;
struct AiSpeedData;
struct GameResData;
struct SkinGetInfo;

struct DataProblem {
    std::string where;  // resource path or preference key
    std::string row;    // map key or "[index]"; empty for the whole table
    std::string key;    // field name; empty for the whole row
    std::string reason;
    std::string Text() const;
};

class GameDataReader {
public:
    // Longer table texts are refused: a real roadInfo of a thousand segments is a few thousand bytes.
    static constexpr size_t MAX_STRING_LENGTH = 16384;

    explicit GameDataReader(std::vector<DataProblem>* problems = nullptr) : _problems(problems) {}

    // A table held as a list (JSON array), in file order; nothing when it is missing or not JSON.
    template <typename R>
    std::optional<std::vector<R>> ReadList(const std::string& path);
    // A table held as a map (JSON object of objects) by member name.
    template <typename R>
    std::optional<std::map<std::string, R>> ReadMap(const std::string& path);

    // The JSON value in `text`, or nothing with the parser's position and message reported.
    std::optional<nlohmann::json> Parse(const std::string& where, const std::string& text);
    // One record from a JSON object; false (and reported) when a field has the wrong type.
    template <typename R>
    bool ReadRecord(const nlohmann::json& object, const std::string& where, const std::string& row, R& out);

    void Report(DataProblem problem);

private:
    std::optional<nlohmann::json> LoadTable(const std::string& path);
    std::vector<DataProblem>* _problems;
};
