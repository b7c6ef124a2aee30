/*
 * Builds a level's track as a chain of road segments and finds the segment at a given z. InitRoad
 * places the start, then the level's own descriptors or randomly drawn groups, then the end; a
 * ChainState carries the next position and the current collider run from one segment to the next.
 * Data errors are thrown as RoadParseError and caught in InitRoad. The finished chain becomes a
 * list of z ranges, which GetCurRoadItem searches. Random tracks draw from _playerTypes, so
 * InitPlayerTypeList has to run before InitRoad.
 */
#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Instantiate.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/StrictInt.h"
#include "game/progress/TerrainTable.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"

namespace {
std::string LevelName(const LevelData& lvData) { return "level " + std::to_string(lvData.level); }
} // namespace

bool GameControl::InitRoad(const LevelData& lvData) {
    DestroyRoad();
    try {
        if (IsRandTrack(lvData))
            CreateRoadByShapeRand(lvData);
        else
            CreateRoadByLevelData(lvData);
    } catch (const RoadParseError& e) {
        eng::Log::Error("@GameControl->InitRoad " + LevelName(lvData) + ": " + e.what() +
                        "; the track is not built and no racers are made");
        // The throw can come after the start and further segments are placed, so the partial track
        // is taken down as well.
        DestroyRoad();
        return false;
    }
    // A start segment that can't be made is not thrown: the builders return early, and the unset
    // list shows it here.
    if (!_lstRoadItem) return false;
    BuildRoadRanges();
    return true;
}

// All or nothing: the first bad descriptor throws out of ParsePrefabInfo, and no partial list
// reaches the caller.
std::vector<PrefabInfo> GameControl::ParseRoadInfo(const std::string& roadInfo) {
    std::vector<PrefabInfo> infos;
    for (auto descriptor : PrefabInfo::Split(roadInfo)) infos.push_back(ParsePrefabInfo(descriptor));
    return infos;
}

void GameControl::CreateRoadByLevelData(const LevelData& lvData) {
    // Every descriptor is read before anything is placed, so a bad one leaves no track behind.
    const auto infos = ParseRoadInfo(lvData.roadInfo);
    ChainState state;
    if (!CreateRoadStart(state)) return;
    ChainRoads(infos, state);
    CreateRoadEnd(state);
}

// Groups are parsed one at a time while the track grows, so here a bad descriptor throws after
// segments are already placed, and InitRoad removes them.
void GameControl::CreateRoadByShapeRand(const LevelData& lvData) {
    ChainState state;
    if (!CreateRoadStart(state)) return;
    PlayerType prevType = PlayerType::None;
    for (int i = 0; i < std::min(lvData.randCnt, LevelData::MAX_RAND_CNT); ++i) {
        auto group = GetRandRoadInfo(prevType);
        // A failed draw uses up its turn without a retry, so the track gets shorter, and the last
        // shape stays barred from the next draw.
        if (!group) continue;
        prevType = group->playerType;
        auto infos = ParseRoadInfo(group->roadInfo);
        // roadIndex starts at 1 behind the start segment, so roadIndex - 1 counts the segments
        // chained so far: with 5 placed it is 6, and a group of 4 would bring the count to 9. A
        // group that doesn't fit is refused whole, and the end segment still follows.
        if (static_cast<size_t>(state.roadIndex - 1) + infos.size() >
            static_cast<size_t>(LevelData::MAX_SEGMENTS)) {
            eng::Log::Error("@GameControl->CreateRoadByShapeRand " + LevelName(lvData) +
                            ": the track stops after " + std::to_string(i) + " groups, at the " +
                            std::to_string(LevelData::MAX_SEGMENTS) + " segments a track holds");
            break;
        }
        ChainRoads(infos, state);
    }
    CreateRoadEnd(state);
}

bool GameControl::CreateRoadStart(ChainState& state) {
    auto* assets = AssetPrefabsManager::inst();
    auto tpl = assets ? assets->RoadStartPrefab() : nullptr;
    eng::GameObject* obj = tpl ? eng::Instantiate(*tpl, glm::vec3(0.0f), eng::Transform::Identity(), GetGameObject())
                               : nullptr;
    auto* start = obj ? obj->GetComponent<RoadPrefabItem>() : nullptr;
    if (!start || !start->NextStartPoint()) {
        eng::Log::Error("@GameControl->CreateRoadStart the start segment \"" +
                        (assets ? assets->roadStartPrefab.path : std::string()) +
                        "\" is missing or has no RoadPrefabItem with a NextStartPoint; no track");
        if (obj) eng::Destroy(obj);
        return false;
    }
    start->SetRoadIndex(0);
    start->SetCalcHeight(0);
    if (_lvData) start->ChangeMaterial(_lvData->materialId);
    // The list comes into being only once the start segment is known to be usable; the later build
    // steps take an unset list to mean there is no track.
    _lstRoadItem.emplace();
    _lstRoadItem->push_back(start);
    state.nextPos = start->NextStartPoint()->GetTransform().Position();
    state.startColliderPos = start->GetTransform().Position();
    state.prevRoadType = start->roadType;
    state.isHeightChange = false;
    state.roadIndex = 1;
    return true;
}

// Lays segments end to end and gives each run of flat segments one long collider instead of one
// per segment. With flat segments at z 0 and 10 and a different type at 20, the segment at 20 gets
// a slab reaching back to 0. A height step also closes a run, at the segment after the one that
// carries the step.
void GameControl::ChainRoads(const std::vector<PrefabInfo>& infos, ChainState& state) {
    if (!_lstRoadItem) return;
    for (const auto& info : infos) {
        RoadPrefabItem* item = CreateRoadItem(info.roadId, state.nextPos);
        if (!item) continue; // the whole descriptor goes, height step and block included
        if (IsNeedCreateColliderRoad(state.prevRoadType))
            CheckNormalRoadCollider(item, state.startColliderPos, state.nextPos, state.isHeightChange);
        item->SetCalcHeight(info.calcHeight);
        item->SetRoadIndex(state.roadIndex);
        if (_lvData) item->ChangeMaterial(_lvData->materialId);
        const glm::vec3 nextStart = item->NextStartPoint()->GetTransform().Position();
        _lstRoadItem->push_back(item);
        // A new run begins here if the previous segment was not flat or a height step has just
        // closed the old run. Otherwise the start stays put, so that the slab will cover the whole
        // run.
        if (!IsNeedCreateColliderRoad(state.prevRoadType) || state.isHeightChange)
            state.startColliderPos = item->GetTransform().Position();
        state.prevRoadType = item->roadType;
        // Only placed segments take a number, so the indices have no gaps where a descriptor was
        // skipped.
        ++state.roadIndex;
        // The step takes effect behind this segment, so the flag is for the next pass, which
        // forces the slab even if the next segment is flat too.
        state.isHeightChange = IsNeedCreateColliderRoad(item->roadType) && info.calcHeight != 0;
        CreateBlockItem(item, info.blockId);
        // calcHeight lifts the segments that follow, not this one.
        state.nextPos = nextStart + glm::vec3(0.0f, static_cast<float>(info.calcHeight), 0.0f);
    }
}

void GameControl::CreateRoadEnd(ChainState& state) {
    if (!_lstRoadItem) return;
    auto* assets = AssetPrefabsManager::inst();
    auto tpl = assets ? assets->RoadEndPrefab() : nullptr;
    eng::GameObject* obj = tpl ? eng::Instantiate(*tpl, state.nextPos, eng::Transform::Identity(), GetGameObject())
                               : nullptr;
    auto* end = obj ? obj->GetComponent<RoadPrefabItem>() : nullptr;
    if (!end || !end->NextStartPoint()) {
        if (obj) eng::Destroy(obj);
        // Without a finish the race can never end: better no race than a stuck one.
        throw RoadParseError("the end segment \"" + (assets ? assets->roadEndPrefab.path : std::string()) +
                             "\" is missing or has no RoadPrefabItem with a NextStartPoint");
    }
    end->SetRoadIndex(state.roadIndex);
    end->SetCalcHeight(0);
    if (_lvData) end->ChangeMaterial(_lvData->materialId);
    _lstRoadItem->push_back(end);
    // Built forwards, kept from the end back: turned once here, not inserted at the front.
    std::reverse(_lstRoadItem->begin(), _lstRoadItem->end());
    _endRoadPos = end->GetTransform().Position();
    if (IsNeedCreateColliderRoad(state.prevRoadType))
        CheckNormalRoadCollider(end, state.startColliderPos, _endRoadPos, false);
}

bool GameControl::InitPlayerTypeList(const LevelData& lvData) {
    // Read once here: the racers' shape choice asks for the list every step, and a level
    // without one could never be finished.
    std::string why;
    // The blank test below comes before the parse result is looked at, so an empty string gets its
    // own message whatever ParseList made of it.
    const auto values = StrictInt::ParseList(lvData.playerInfo);
    if (lvData.playerInfo.find_first_not_of(" \t") == std::string::npos)
        why = "is empty, so the level offers no shape";
    else if (!values)
        why = "is not a list of integers";
    else
        for (int v : *values)
            if (!IsRealPlayerType(v)) {
                why = "names " + std::to_string(v) + ", which is not a vehicle shape (1 to 13)";
                break;
            }
    if (!why.empty()) {
        eng::Log::Error("@GameControl->InitGame " + LevelName(lvData) + " playerInfo \"" + lvData.playerInfo +
                        "\" " + why + "; the race is not set up");
        return false;
    }
    // Reached only when the text parsed and each number passed the check, so a bad entry adds no
    // shape at all.
    for (int v : *values) _playerTypes.push_back(static_cast<PlayerType>(v));
    return true;
}

// Unlike GetRandRoadInfo, this logs a bad weight list and returns an empty one instead of
// throwing, so an empty result doesn't tell a missing level from bad data.
std::vector<int> GameControl::GetAllRandWeightList() const {
    if (!_lvData) return {};
    auto values = StrictInt::ParseList(_lvData->randWeight);
    if (!values) {
        eng::Log::Error("@GameControl->GetAllRandWeightList level " + std::to_string(_lvData->level) +
                        " randWeight \"" + _lvData->randWeight + "\" is not a list of integers");
        return {};
    }
    return *values;
}

// Draws twice: first a shape by the level's weights, leaving out the previous one so that two
// groups in a row differ, then one of that shape's road groups by its own weight. No result means
// a failed draw, which the caller skips; a RoadParseError ends the whole track.
std::optional<RandRoadData> GameControl::GetRandRoadInfo(PlayerType prevPlayerType) const {
    if (!_lvData) return std::nullopt;
    // A bad weight list is a data error that ends the track, not a failed draw.
    auto weights = StrictInt::ParseList(_lvData->randWeight);
    if (!weights) throw RoadParseError("randWeight \"" + _lvData->randWeight + "\" is not a list of integers");
    const std::vector<PlayerType>& shapes = _playerTypes;
    // Weights belong to shapes by position, so lists of different lengths can't be paired.
    if (shapes.empty() || shapes.size() != weights->size()) return std::nullopt;

    // Summed wide, so weights past the data check's bounds end the track instead of overflowing.
    long long total = 0;
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i] != prevPlayerType) total += (*weights)[i];
    if (total <= 0) return std::nullopt;
    if (total > std::numeric_limits<int>::max())
        throw RoadParseError("randWeight \"" + _lvData->randWeight + "\" adds up to more than a draw holds");

    const int r = eng::Random::Range(0, static_cast<int>(total));
    PlayerType choice = PlayerType::None;
    long long sum = 0;
    // Walks the shapes until the running sum passes r. With weights 2, 3 and 5 and r = 4 the sum
    // goes 0, 2, 5: the second shape is chosen, as it is for r = 2 and 3. The previous shape must
    // be skipped here just as in the total, or the draw would no longer match the weights.
    for (size_t i = 0; i < shapes.size(); ++i) {
        const PlayerType shape = shapes[i];
        if (shape == prevPlayerType) continue;
        if (sum > r) break;
        choice = shape;
        sum += (*weights)[i];
    }

    std::vector<const RandRoadData*> rows;
    long long rowSum = 0;
    for (const auto& row : KorvelModel::inst().GetRandRoadDataList())
        if (row.playerType == choice) {
            rows.push_back(&row);
            rowSum += row.randWeight;
        }
    // Besides failing the draw, this makes sure there is a row for the loop below to pick.
    if (rows.empty() || rowSum <= 0) return std::nullopt;
    if (rowSum > std::numeric_limits<int>::max())
        throw RoadParseError("the weights of the road groups of shape " +
                             std::to_string(static_cast<int>(choice)) + " add up to more than a draw holds");

    const int s = eng::Random::Range(0, static_cast<int>(rowSum));
    const RandRoadData* picked = nullptr;
    sum = 0;
    // The same walk as for the shapes. The sum starts at 0, which can't exceed s, so the first
    // pass sets picked and it is not null afterwards.
    for (const auto* row : rows) {
        if (sum > s) break;
        picked = row;
        sum += row->randWeight;
    }
    return *picked;
}

PrefabInfo GameControl::ParsePrefabInfo(std::string_view descriptor) {
    std::string error;
    auto info = PrefabInfo::Parse(descriptor, &error);
    if (!info) throw RoadParseError("descriptor \"" + std::string(descriptor) + "\" does not parse: " + error);
    return *info;
}

// This and the next two methods read one field of a descriptor and, like ParsePrefabInfo, turn a
// parse failure into a RoadParseError that quotes the text.
int GameControl::ParsePrefabRoadInfo(std::string_view descriptor) {
    std::string error;
    auto v = PrefabInfo::ParseRoadId(descriptor, &error);
    if (!v) throw RoadParseError("descriptor \"" + std::string(descriptor) + "\" does not parse: " + error);
    return *v;
}

int GameControl::ParsePrefabCalcHeightInfo(std::string_view descriptor) {
    std::string error;
    auto v = PrefabInfo::ParseCalcHeight(descriptor, &error);
    if (!v) throw RoadParseError("descriptor \"" + std::string(descriptor) + "\" does not parse: " + error);
    return *v;
}

int GameControl::ParsePrefabBlockInfo(std::string_view descriptor) {
    std::string error;
    auto v = PrefabInfo::ParseBlockId(descriptor, &error);
    if (!v) throw RoadParseError("descriptor \"" + std::string(descriptor) + "\" does not parse: " + error);
    return *v;
}

// Returns null if the road id has no template or the instance is unusable. A returned item does
// have a NextStartPoint, which ChainRoads uses without a check.
RoadPrefabItem* GameControl::CreateRoadItem(int roadId, const glm::vec3& pos) {
    auto* assets = AssetPrefabsManager::inst();
    auto tpl = assets ? assets->GetRoadPrefab(roadId) : nullptr;
    if (!tpl) return nullptr;
    eng::GameObject* obj = eng::Instantiate(*tpl, pos, eng::Transform::Identity(), GetGameObject());
    if (!obj) return nullptr;
    auto* item = obj->GetComponent<RoadPrefabItem>();
    if (!item || !item->NextStartPoint()) {
        eng::Log::Error("@GameControl->CreateRoadItem road " + std::to_string(roadId) + " template \"" +
                        tpl->Path() + "\" has no RoadPrefabItem with a NextStartPoint on its root; skipped");
        // The instance already hangs under this object, so it has to be destroyed, not just
        // dropped.
        eng::Destroy(obj);
        return nullptr;
    }
    item->SetRoadId(roadId);
    return item;
}

// A negative blockId means no block. The id is stored on the road only once the block exists, so a
// missing template or block point leaves it unset.
void GameControl::CreateBlockItem(RoadPrefabItem* roadItem, int blockId) {
    if (!roadItem || blockId < 0) return;
    eng::GameObject* point = roadItem->BlockPoint();
    auto* assets = AssetPrefabsManager::inst();
    if (!point || !assets) return;
    auto tpl = assets->GetBlockPrefab(blockId);
    if (!tpl) return;
    // Made a child of the segment, so the block belongs to its road in the scene; the point's
    // rotation is applied afterwards because the instance starts with none.
    eng::GameObject* block =
        eng::Instantiate(*tpl, point->GetTransform().Position(), eng::Transform::Identity(), roadItem->GetGameObject());
    if (!block) return;
    block->GetTransform().SetRotation(point->GetTransform().Rotation());
    roadItem->SetBlockId(blockId);
}

void GameControl::CheckNormalRoadCollider(RoadPrefabItem* roadItem, const glm::vec3& startPos,
                                          const glm::vec3& endPos, bool isForce) {
    if (!roadItem) return;
    // A flat segment carries the run on; the slab goes to the segment that ends it.
    if (IsNeedCreateColliderRoad(roadItem->roadType) && !isForce) return;
    // The slab hangs on the closing segment and reaches back over the run. For a run from y 0, z 0
    // to y 2, z 20 the centre is (0, -2.5, -10) and the size 100 by 1 by 20. Seen from the segment
    // at y 2 the centre lies at y -0.5, so the top is level with the run's start and not with the
    // raised segment.
    auto* collider = roadItem->GetGameObject()->AddComponent<eng::BoxCollider>();
    const float length = endPos.z - startPos.z;
    collider->SetCenter(glm::vec3(0.0f, -(endPos.y - startPos.y + 0.5f), -length * 0.5f));
    collider->SetSize(glm::vec3(100.0f, 1.0f, length));
    if (auto* assets = AssetPrefabsManager::inst()) collider->SetMaterial(assets->RoadColliderMaterial());
}

bool GameControl::IsNeedCreateColliderRoad(RoadType roadType) { return TerrainTable::Of(roadType).groundCollider; }

float GameControl::GetCheckStartOffset(RoadType roadType) { return TerrainTable::Of(roadType).checkStartOffset; }

// The range starts at the segment's position plus its road type's offset and ends at the next
// start point: at z 20 with an offset of 2 and the next start at 30, it is 22 to 30.
GameControl::RoadRange GameControl::MakeRange(RoadPrefabItem* item) {
    RoadRange range;
    range.item = item;
    range.startZ = item->GetTransform().Position().z + GetCheckStartOffset(item->roadType);
    eng::GameObject* next = item->NextStartPoint();
    // Without an end marker nothing can lie inside it.
    range.endZ = next ? next->GetTransform().Position().z : range.startZ;
    return range;
}

void GameControl::BuildRoadRanges() {
    // Segments never move once placed, so their ranges are worked out once per track.
    _lstRoadRange.clear();
    if (!_lstRoadItem) return;
    // _lstRoadItem is stored from the end back, so it is walked in reverse to get the ranges in
    // driving order, which the search relies on.
    for (auto it = _lstRoadItem->rbegin(); it != _lstRoadItem->rend(); ++it) {
        RoadPrefabItem* item = it->Get();
        if (!item) continue;
        RoadRange range = MakeRange(item);
        // A prefab may hold further road items inside it. They are kept with their outer segment,
        // so a lookup can return the inner one.
        for (auto* nested : item->GetGameObject()->GetComponentsInChildren<RoadPrefabItem>()) {
            if (nested == item || !nested->NextStartPoint()) continue;
            range.nested.push_back(MakeRange(nested));
        }
        _lstRoadRange.push_back(std::move(range));
    }
    // Every segment a query can find gets its block entry now, to be filled on its first look.
    for (auto& range : _lstRoadRange) {
        if (const RoadPrefabItem* item = range.item.Get()) _dictRoadBlock.emplace(item, std::nullopt);
        for (auto& nested : range.nested)
            if (const RoadPrefabItem* item = nested.item.Get()) _dictRoadBlock.emplace(item, std::nullopt);
    }
    // reachEnd is the largest endZ up to a range, reachStart the smallest startZ from it onwards.
    // Ends of 10, 25, 20 give 10, 25, 25 and starts of 0, 12, 9 give 0, 9, 9. Neither ever falls
    // along the list, which the binary searches need even where ranges overlap.
    float reachEnd = -std::numeric_limits<float>::infinity();
    for (auto& range : _lstRoadRange) range.reachEnd = reachEnd = std::max(reachEnd, range.endZ);
    float reachStart = std::numeric_limits<float>::infinity();
    for (auto it = _lstRoadRange.rbegin(); it != _lstRoadRange.rend(); ++it)
        it->reachStart = reachStart = std::min(reachStart, it->startZ);
}

// Uses only the z of the point and returns null where no range holds it.
RoadPrefabItem* GameControl::GetCurRoadItem(const glm::vec3& point) const {
    const float z = point.z;
    // Only ranges from the first that reaches past z to the last that starts before it can
    // hold z; on a track that runs forwards that is the segment and its overlapping neighbours.
    const auto first = std::partition_point(_lstRoadRange.begin(), _lstRoadRange.end(),
                                            [z](const RoadRange& r) { return r.reachEnd <= z; });
    const auto last = std::partition_point(first, _lstRoadRange.end(),
                                           [z](const RoadRange& r) { return r.reachStart < z; });
    // Where ranges overlap, the later segment is the one the racer is on.
    for (auto it = last; it != first;) {
        const RoadRange& range = *--it;
        // The window is only a rough cut, as the reach values come from neighbours too, so each
        // range is tested itself.
        if (!range.Holds(z)) continue;
        RoadPrefabItem* candidate = range.item.Get();
        if (!candidate) continue;
        // A nested segment wins over the one around it, and the first that holds z is taken.
        for (const auto& nested : range.nested)
            if (nested.Holds(z))
                if (auto* inner = nested.item.Get()) return inner;
        return candidate;
    }
    return nullptr;
}

// Lists the segments from the end back to the start, without those whose handle is empty; no track
// gives an empty list.
std::vector<RoadPrefabItem*> GameControl::RoadItems() const {
    std::vector<RoadPrefabItem*> out;
    if (_lstRoadItem)
        for (auto& handle : *_lstRoadItem)
            if (auto* item = handle.Get()) out.push_back(item);
    return out;
}
