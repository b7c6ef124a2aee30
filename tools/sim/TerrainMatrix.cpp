/*
 * Drives a lone racer of each vehicle shape over each terrain descriptor and reports how it went.
 * Measure loads the race scene once, builds the list of descriptors and calls RunOne for each
 * pair; RunOne resets the race, lays a short track and steps the game until the racer crosses,
 * falls, stalls or runs out of time. The rows then go to Disagreements, to ToJson or to the text
 * table in Run. Rows of one descriptor stand next to each other, in the same shape order, and both
 * Disagreements and the table depend on that.
 */
#include "tools/sim/TerrainMatrix.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/TerrainTable.h"
#include "game/race/GameControl.h"
#include "game/race/PrefabInfo.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

namespace {

// The plain road around every terrain; it also carries the blocks.
constexpr int kPlainRoadId = 1;
constexpr double kTimeLimit = 60.0;
// Time allowed without getting more than half a unit past the last recorded best position.
constexpr double kStuckSeconds = 5.0;

// The descriptor the levels use for a road id most often ("26+3" for a rock wall, whose
// height comes from its descriptor), or the bare id when no level uses it.
std::string TypicalDescriptor(const KorvelModel& model, int roadId) {
    std::map<std::string, int> counts;
    if (auto* levels = model.LevelTable())
        for (auto& [key, level] : *levels)
            for (auto d : PrefabInfo::Split(level.roadInfo)) {
                auto info = PrefabInfo::Parse(d);
                // Segments that carry a block are left out, since blocks get descriptors of their
                // own in Measure.
                if (info && info->roadId == roadId && info->blockId < 0) ++counts[std::string(d)];
            }
    std::string best = std::to_string(roadId);
    int bestCount = 0;
    // The map is sorted by text and only a higher count replaces the best, so a tie goes to the
    // earlier string: with "26+2" and "26+3" used four times each, "26+2" wins.
    for (auto& [d, n] : counts)
        if (n > bestCount) best = d, bestCount = n;
    return best;
}

} // namespace

// Returns a row with built still false when there is no race control, no racer or no track of the
// expected five pieces. Otherwise the flags tell how the run ended; if none is set, the time ran
// out or the racer disappeared.
TerrainMatrix::Row TerrainMatrix::RunOne(HeadlessGame& game, const std::string& descriptor, PlayerType shape,
                                         bool trace) {
    Row row;
    row.descriptor = descriptor;
    row.shape = shape;
    auto info = PrefabInfo::Parse(descriptor);
    row.roadId = info ? info->roadId : -1;
    if (info && info->blockId >= 0) row.block = info->blockId;

    const std::string plain = std::to_string(kPlainRoadId);
    LevelData level{1,
                    0,
                    std::to_string(static_cast<int>(shape)),
                    std::string(1, '1'),
                    plain + "," + descriptor + "," + plain,
                    GameMaterialId::Green};
    // Set before ResetGame, so that the race is rebuilt with this road and this one racer. For
    // "26+3" the road string is "1,26+3,1".
    GameControl::SetRaceOverride(GameControl::RaceOverride{level, {{PlayerControlType::Normal, shape}}});

    auto* control = GameControl::inst();
    if (!control) return row;
    control->ResetGame();
    game.Runner().Step(); // the new racer starts
    auto items = control->RoadItems();
    auto* racer = control->GetPlayer(PlayerControlType::Normal);
    // The list runs from the end back to the start: start, plain, terrain, plain, end.
    if (!racer || items.size() != 5) {
        eng::Log::Error("@TerrainMatrix road \"" + descriptor +
                        "\" gives no track of start, plain road, it, "
                        "plain road and end (no template for it?)");
        return row;
    }
    row.built = true;
    // The middle of five pieces, so the same index in either direction.
    RoadPrefabItem* terrain = items[2];
    row.terrain = terrain->roadType;
    const float startZ = terrain->GetTransform().Position().z;
    const float endZ = terrain->NextStartPoint()->GetTransform().Position().z;
    // The lower end of the segment is the base for the fall test, so a terrain that leads downhill
    // is not taken for a fall. With ends at 0 and -2, the racer has fallen below -5.
    const float lowestY = std::min(terrain->GetTransform().Position().y,
                                   terrain->NextStartPoint()->GetTransform().Position().y);

    // Ask the race what it proposes in the middle of the segment.
    const glm::vec3 home = racer->GetTransform().Position();
    // The racer is moved only for the question and goes back home before the start, or it would
    // skip the first half of the track.
    racer->GetTransform().SetPosition({home.x, home.y, (startZ + endZ) * 0.5f});
    row.candidates = control->GetChangeTypeInRoad(racer, 0.0f);
    racer->GetTransform().SetPosition(home);
    auto at = std::find(row.candidates.begin(), row.candidates.end(), shape);
    // Counted from 0, the first proposal; stays empty when the shape is not proposed at all.
    if (at != row.candidates.end()) row.listed = static_cast<int>(at - row.candidates.begin());

    control->StartGame();
    const double begin = game.Time();
    double enteredAt = -1, lastProgressAt = begin;
    float bestZ = racer->GetTransform().Position().z;
    while (game.Time() - begin < kTimeLimit) {
        game.Runner().Step();
        // Fetched again after each step, so a racer that is gone ends the run instead of being
        // used through an old pointer.
        racer = control->GetPlayer(PlayerControlType::Normal);
        if (!racer) break;
        glm::vec3 pos = racer->GetTransform().Position();
        if (trace) {
            auto* body = racer->GetComponent<eng::Rigidbody>();
            glm::vec3 v = body ? body->Velocity() : glm::vec3(0.0f);
            std::fprintf(stderr, "%s %s t=%.2f z=%.3f y=%.3f vz=%.3f vy=%.3f road=%s%s\n", descriptor.c_str(),
                         PlayerTypeName(shape).c_str(), game.Time() - begin, pos.z, pos.y, v.z, v.y,
                         RoadTypeName(racer->GetInRoadType()).c_str(), racer->IsBlock() ? " block" : "");
        }
        if (enteredAt < 0 && pos.z >= startZ) enteredAt = game.Time();
        // Reaching the far edge counts: a hull leaving water sticks right there, by design.
        if (pos.z >= endZ - 0.05f) {
            row.crossed = true;
            // Counts from entering the terrain, without the plain road before it: entered at 14.5
            // and across at 18.0 gives 3.5 seconds. The max falls back to the start of the run if
            // no entry was recorded.
            row.time = game.Time() - std::max(enteredAt, begin);
            break;
        }
        // Overwritten on each step, so the row keeps the last state seen and not whether the racer
        // was ever held.
        row.blocked = racer->IsBlock();
        if (racer->IsGameEndInTrap() || pos.y < lowestY - 3.0f) {
            row.fell = true;
            break;
        }
        // Small gains are measured against the same bestZ until they add up, so from 10.0 a racer
        // creeping to 10.2 and 10.4 restarts the clock only beyond 10.5. Swaying on the spot does
        // not restart it.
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

// Names in the filter are checked before the game is created, so a misspelt one fails at once. An
// empty list, unlike nothing, means that no row came out.
std::optional<std::vector<TerrainMatrix::Row>> TerrainMatrix::Measure(const SimOptions& options,
                                                                      const Filter& filter) {
    std::optional<RoadType> terrain;
    if (!filter.terrain.empty() && !(terrain = RoadTypeFromName(filter.terrain))) {
        eng::Log::Error("@TerrainMatrix no terrain type named \"" + filter.terrain + "\"");
        return std::nullopt;
    }
    std::vector<PlayerType> shapes;
    // Relies on the vehicle shapes having consecutive values from Boat to Weeder; a shape added
    // outside that range is not measured.
    for (int s = static_cast<int>(PlayerType::Boat); s <= static_cast<int>(PlayerType::Weeder); ++s)
        shapes.push_back(static_cast<PlayerType>(s));
    if (!filter.shape.empty()) {
        auto shape = PlayerTypeFromName(filter.shape);
        if (!shape || std::find(shapes.begin(), shapes.end(), *shape) == shapes.end()) {
            eng::Log::Error("@TerrainMatrix no vehicle shape named \"" + filter.shape + "\"");
            return std::nullopt;
        }
        shapes = {*shape};
    }

    HeadlessGame game({KORVEL_ASSETS_DIR, options.assets, std::nullopt, options.seed});
    // One physics step per frame: every run then starts in the same phase of the fixed
    // step, so a row measures the same alone as in the whole matrix (the rope bridge
    // amplifies the smallest difference).
    game.Runner().SetFrameSeconds(eng::Clock::kFixedDeltaTime);
    std::vector<Row> rows;
    // The empty list returned here is what Run reports as a scene that could not be set up when no
    // terrain or descriptor filter is given.
    if (!game.LoadScene("Demo") || !GameControl::inst()) return rows;
    auto& model = KorvelModel::inst();
    std::vector<std::string> descriptors;
    if (!filter.descriptor.empty()) {
        descriptors.push_back(filter.descriptor);
    } else {
        if (auto* roads = model.RoadResTable()) {
            // Sorted as numbers, so that 2 comes before 10. The keys must be numeric, because
            // std::stoi throws on others.
            std::vector<int> ids;
            for (auto& [key, res] : *roads) ids.push_back(std::stoi(key));
            std::sort(ids.begin(), ids.end());
            for (int id : ids) descriptors.push_back(TypicalDescriptor(model, id));
        }
        // Block "0" becomes "1#0", the block standing on the plain road.
        if (auto* blocks = model.BlockResTable())
            for (auto& [key, res] : *blocks) descriptors.push_back(std::to_string(kPlainRoadId) + "#" + key);
    }
    for (auto& d : descriptors)
        for (PlayerType shape : shapes) {
            // The first shape decides for the whole descriptor: if the track cannot be built or
            // has another terrain than the filter asks for, the break skips the remaining shapes
            // too.
            Row row = RunOne(game, d, shape, filter.trace);
            // The terrain of a template is known once it stands in a track.
            if (!row.built || (terrain && row.terrain != *terrain)) break;
            rows.push_back(std::move(row));
        }
    return rows;
}

// Values that were never set become null, so a reader can tell "not proposed" from position 0 and
// "no time" from a time of zero.
nlohmann::json TerrainMatrix::ToJson(const std::vector<Row>& rows) {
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
                       {"fell", r.fell},
                       {"blocked", r.blocked},
                       {"listed", r.listed ? nlohmann::json(*r.listed) : nlohmann::json(nullptr)}});
    return out;
}

std::vector<std::string> TerrainMatrix::Disagreements(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (size_t i = 0; i < rows.size();) {
        // j ends up one past the last row with this descriptor; the checks below compare only rows
        // i to j.
        size_t j = i;
        while (j < rows.size() && rows[j].descriptor == rows[i].descriptor) ++j;
        const Row& first = rows[i];
        const std::string where = first.descriptor + " (" + RoadTypeName(first.terrain) + "): ";
        // Where only the plane is proposed, any other shape that crosses is news.
        const bool strict =
            first.block || TerrainTable::Of(first.terrain).candidates == TerrainTable::Shapes{PlayerType::Plane};
        // Through a block only the drill and the plane, which the race puts first, must pass.
        auto proposed = [&](const Row& r) { return r.listed && (!first.block || *r.listed < 2); };
        std::optional<double> fastest, best;
        for (size_t k = i; k < j; ++k) {
            const Row& r = rows[k];
            // RunOne sets the time whenever it sets crossed, so reading the time of a crossed row
            // is valid.
            if (r.crossed && (!fastest || *r.time < *fastest)) fastest = r.time;
            if (proposed(r) && !r.crossed)
                out.push_back(where + PlayerTypeName(r.shape) + " is proposed but does not cross");
            if (!proposed(r) && r.crossed && strict)
                out.push_back(where + PlayerTypeName(r.shape) + " crosses but is not proposed");
            // Set only if the first proposal itself crossed; if it did not, the missing crossing
            // is reported above and no speeds are compared.
            if (r.listed == 0 && r.crossed) best = r.time;
        }
        // Differences up to 5 % are tolerated: with a fastest time of 4.0 s, a first proposal of
        // 4.1 s passes and one of 4.3 s is reported. With a shape filter the group has a single
        // row, so this never applies.
        if (best && fastest && *best > *fastest * 1.05)
            for (size_t k = i; k < j; ++k)
                if (rows[k].crossed && *rows[k].time * 1.05 < *best) {
                    char line[160];
                    std::snprintf(line, sizeof line, "%s (%.2f s) beats the first proposal %s (%.2f s)",
                                  PlayerTypeName(rows[k].shape).c_str(), *rows[k].time,
                                  PlayerTypeName(first.candidates.front()).c_str(), *best);
                    out.push_back(where + line);
                }
        i = j;
    }
    return out;
}

// Exit status 2 stands for an unknown name, 1 for no rows or, when checking, for disagreements,
// and 0 for the rest.
int TerrainMatrix::Run(const SimOptions& options, const Filter& filter) {
    auto measured = Measure(options, filter);
    if (!measured) {
        std::fprintf(stderr, "korvel-sim terrain-matrix: unknown terrain or shape name\n");
        return 2;
    }
    auto& rows = *measured;
    if (rows.empty() && (!filter.terrain.empty() || !filter.descriptor.empty())) {
        std::fprintf(stderr, "korvel-sim terrain-matrix: no template matches the filter\n");
        return 1;
    }
    if (rows.empty()) {
        std::fprintf(stderr, "korvel-sim terrain-matrix: the race scene could not be set up\n");
        return 1;
    }
    // Tested before the JSON option, so a check prints its findings as text even when JSON is
    // asked for.
    if (filter.check) {
        auto problems = Disagreements(rows);
        for (auto& p : problems) std::printf("%s\n", p.c_str());
        std::printf("%zu disagreement(s) in %zu runs\n", problems.size(), rows.size());
        return problems.empty() ? 0 : 1;
    }
    if (options.json) {
        std::printf("%s\n", ToJson(rows).dump(2).c_str());
        return 0;
    }
    // One line per template, one column per shape: the time, or why it did not cross.
    std::vector<PlayerType> columns;
    for (auto& r : rows)
        if (std::find(columns.begin(), columns.end(), r.shape) == columns.end()) columns.push_back(r.shape);
    std::printf("%-14s %-12s", "descriptor", "terrain");
    for (PlayerType s : columns) std::printf(" %10s", PlayerTypeName(s).c_str());
    std::printf("\n");
    for (size_t i = 0; i < rows.size();) {
        std::printf("%-14s %-12s", rows[i].descriptor.c_str(), RoadTypeName(rows[i].terrain).c_str());
        size_t j = i;
        // Walks the columns and the descriptor's rows together. j moves on only when the shape
        // matches, so a shape without a row leaves its cell blank.
        for (PlayerType s : columns) {
            char cell[16] = "";
            if (j < rows.size() && rows[j].descriptor == rows[i].descriptor && rows[j].shape == s) {
                auto& r = rows[j++];
                // The order of the reasons matters: a racer held by the terrain also stops making
                // progress and may be marked stuck as well, and "held" says more. A dash means
                // that the time ran out or the racer disappeared.
                if (r.crossed)
                    std::snprintf(cell, sizeof cell, "%.2fs", *r.time);
                else
                    std::snprintf(cell, sizeof cell, "%s",
                                  r.fell      ? "fell"
                                  : r.blocked ? "held"
                                  : r.stuck   ? "stuck"
                                              : "-");
            }
            std::printf(" %10s", cell);
        }
        std::printf("\n");
        // The first row's shape is always among the columns, so j has moved at least one row and
        // the loop ends.
        i = j;
    }
    return 0;
}
