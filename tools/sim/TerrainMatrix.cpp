#include "tools/sim/TerrainMatrix.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/app/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/PrefabInfo.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

namespace {

// The plain road around every terrain; it also carries the blocks.
constexpr int kPlainRoadId = 1;
constexpr double kTimeLimit = 60.0;
constexpr double kStuckSeconds = 5.0;

// The descriptor the levels use for a road id most often ("26+3" for a rock wall, whose
// height comes from its descriptor), or the bare id when no level uses it.
std::string TypicalDescriptor(const KorvelModel& model, int roadId) {
    std::map<std::string, int> counts;
    if (auto* levels = model.LevelTable())
        for (auto& [key, level] : *levels)
            for (auto d : PrefabInfo::Split(level.roadInfo)) {
                auto info = PrefabInfo::Parse(d);
                if (info && info->roadId == roadId && info->blockId < 0) ++counts[std::string(d)];
            }
    std::string best = std::to_string(roadId);
    int bestCount = 0;
    for (auto& [d, n] : counts)
        if (n > bestCount) best = d, bestCount = n;
    return best;
}

} // namespace

TerrainMatrix::Row TerrainMatrix::RunOne(HeadlessGame& game, const std::string& descriptor, PlayerType shape) {
    Row row;
    row.descriptor = descriptor;
    row.shape = shape;
    auto info = PrefabInfo::Parse(descriptor);
    row.roadId = info ? info->roadId : -1;
    if (info && info->blockId >= 0) row.block = info->blockId;

    const std::string plain = std::to_string(kPlainRoadId);
    LevelData level{1, 0, std::to_string(static_cast<int>(shape)), std::string(1, '1'),
                    plain + "," + descriptor + "," + plain, GameMaterialId::Green};
    GameControl::SetRaceOverride(GameControl::RaceOverride{level, {{PlayerControlType::Normal, shape}}});

    auto* control = GameControl::inst();
    if (!control) return row;
    control->ResetGame();
    game.Runner().Step(); // the new racer starts
    auto items = control->RoadItems();
    auto* racer = control->GetPlayer(PlayerControlType::Normal);
    // The list runs from the end back to the start: start, plain, terrain, plain, end.
    if (!racer || items.size() != 5) return row;
    RoadPrefabItem* terrain = items[2];
    row.terrain = terrain->roadType;
    const float startZ = terrain->GetTransform().Position().z;
    const float endZ = terrain->NextStartPoint()->GetTransform().Position().z;
    const float lowestY = std::min(terrain->GetTransform().Position().y, terrain->NextStartPoint()->GetTransform().Position().y);

    control->StartGame();
    const double begin = game.Time();
    double enteredAt = -1, lastProgressAt = begin;
    float bestZ = racer->GetTransform().Position().z;
    while (game.Time() - begin < kTimeLimit) {
        game.Runner().Step();
        racer = control->GetPlayer(PlayerControlType::Normal);
        if (!racer) break;
        glm::vec3 pos = racer->GetTransform().Position();
        if (enteredAt < 0 && pos.z >= startZ) enteredAt = game.Time();
        // Reaching the far edge counts: a hull leaving water sticks right there, by design.
        if (pos.z >= endZ - 0.05f) {
            row.crossed = true;
            row.time = game.Time() - std::max(enteredAt, begin);
            break;
        }
        if (racer->IsGameEndInTrap() || pos.y < lowestY - 3.0f) {
            row.fell = true;
            break;
        }
        if (pos.z > bestZ + 0.5f) {
            bestZ = pos.z;
            lastProgressAt = game.Time();
        } else if (game.Time() - lastProgressAt > kStuckSeconds) {
            row.stuck = true;
            break;
        }
    }
    return row;
}

std::vector<TerrainMatrix::Row> TerrainMatrix::Measure(const SimOptions& options) {
    HeadlessGame game({KORVEL_ASSETS_DIR, options.assets, std::nullopt, options.seed});
    std::vector<Row> rows;
    if (!game.LoadScene("Demo") || !GameControl::inst()) return rows;
    auto& model = KorvelModel::inst();
    std::vector<std::string> descriptors;
    if (auto* roads = model.RoadResTable()) {
        std::vector<int> ids;
        for (auto& [key, res] : *roads) ids.push_back(std::stoi(key));
        std::sort(ids.begin(), ids.end());
        for (int id : ids) descriptors.push_back(TypicalDescriptor(model, id));
    }
    if (auto* blocks = model.BlockResTable())
        for (auto& [key, res] : *blocks) descriptors.push_back(std::to_string(kPlainRoadId) + "#" + key);
    for (auto& d : descriptors)
        for (int s = static_cast<int>(PlayerType::Boat); s <= static_cast<int>(PlayerType::Weeder); ++s)
            rows.push_back(RunOne(game, d, static_cast<PlayerType>(s)));
    return rows;
}

int TerrainMatrix::Run(const SimOptions& options) {
    auto rows = Measure(options);
    if (rows.empty()) {
        std::fprintf(stderr, "korvel-sim terrain-matrix: the race scene could not be set up\n");
        return 1;
    }
    if (options.json) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& r : rows)
            out.push_back({{"terrain", RoadTypeName(r.terrain)},
                           {"road", r.roadId},
                           {"descriptor", r.descriptor},
                           {"block", r.block ? nlohmann::json(*r.block) : nlohmann::json(nullptr)},
                           {"shape", PlayerTypeName(r.shape)},
                           {"crossed", r.crossed},
                           {"time", r.time ? nlohmann::json(*r.time) : nlohmann::json(nullptr)},
                           {"stuck", r.stuck},
                           {"fell", r.fell}});
        std::printf("%s\n", out.dump(2).c_str());
        return 0;
    }
    // One line per template, one column per shape: the time, or why it did not cross.
    std::printf("%-14s %-12s", "descriptor", "terrain");
    for (int s = 1; s <= 13; ++s) std::printf(" %10s", PlayerTypeName(static_cast<PlayerType>(s)).c_str());
    std::printf("\n");
    for (size_t i = 0; i < rows.size(); i += 13) {
        std::printf("%-14s %-12s", rows[i].descriptor.c_str(), RoadTypeName(rows[i].terrain).c_str());
        for (size_t j = i; j < i + 13 && j < rows.size(); ++j) {
            auto& r = rows[j];
            char cell[16];
            if (r.crossed) std::snprintf(cell, sizeof cell, "%.2fs", *r.time);
            else std::snprintf(cell, sizeof cell, "%s", r.fell ? "fell" : r.stuck ? "stuck" : "-");
            std::printf(" %10s", cell);
        }
        std::printf("\n");
    }
    return 0;
}
