/*
 * Maps shapes, road and block ids, themes and fixed paths to loaded templates and materials. The
 * getters all end in Cached, which looks in one map, asks a path function for the file on a miss
 * and loads it through AssetManager. Fixed assets go the same way with the path itself as key. An
 * empty path means there is no such asset and gives null. ForgetLoaded empties the maps, after
 * which the next request for each asset loads it again.
 */
#include "game/race/AssetPrefabsManager.h"

#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Material.h"
#include "game/progress/KorvelModel.h"
#include "game/app/AssetManager.h"
#include "game/race/KorvelDefine.h"

eng::Handle<AssetPrefabsManager> AssetPrefabsManager::_inst;

// The latest instance to wake becomes the one inst() returns.
void AssetPrefabsManager::Awake() { _inst = this; }

// Null entries go too, so a file that failed to load is tried again. Assets still held by a
// shared_ptr elsewhere stay alive; only the cache's share is dropped. A new cache map must be
// added here, or it would go on serving old files.
void AssetPrefabsManager::ForgetLoaded() {
    _dictPlayerPrefab.clear();
    _dictRoadPrefab.clear();
    _dictBlockPrefab.clear();
    _dictSkyBoxMaterial.clear();
    _dictHillMaterial.clear();
    _dictRoadMaterial.clear();
    _dictTreeMaterial.clear();
    _dictFixedPrefab.clear();
    _dictFixedPhysics.clear();
}

// The key type follows from the map, and pathOf is called only on a miss. Callers name T
// explicitly.
template <typename T, typename K, typename PathOf>
std::shared_ptr<T> AssetPrefabsManager::Cached(std::map<K, std::shared_ptr<T>>& cache, K key, PathOf pathOf) {
    auto it = cache.find(key);
    // A null entry is returned as well: it stands for a load that delivered nothing.
    if (it != cache.end()) return it->second;
    const std::string path = pathOf(key);
    // Tested before the entry is made, so an unknown key leaves nothing in the map and its path is
    // worked out afresh on the next call.
    if (path.empty()) return nullptr;
    // The entry must exist before the load, since the callback writes into it. std::map does not
    // move its nodes when others are added, so the reference holds until the map is cleared.
    auto& entry = cache[key];
    AssetManager::LoadResource<T>(path, AssetManager::Callback<T>([&entry](std::shared_ptr<T> res) {
                                      entry = std::move(res);
                                  }));
    return entry;
}

// Keyed by path, so two fields that name the same file share one entry.
template <typename T>
std::shared_ptr<T> AssetPrefabsManager::Fixed(std::map<std::string, std::shared_ptr<T>>& cache,
                                              const std::string& path) {
    if (path.empty()) return nullptr;
    return Cached<T, std::string>(cache, path, [](const std::string& p) { return p; });
}

std::shared_ptr<eng::Template> AssetPrefabsManager::GetPlayerPrefab(PlayerType playerType) {
    return Cached<eng::Template>(_dictPlayerPrefab, playerType, GetPlayerPrefabPath);
}

// The path comes from KorvelModel, but a hit does not ask it again: a path changed in the model
// shows only after ForgetLoaded.
std::shared_ptr<eng::Template> AssetPrefabsManager::GetRoadPrefab(int roadId) {
    return Cached<eng::Template>(_dictRoadPrefab, roadId,
                                 [](int id) { return KorvelModel::inst().GetRoadPrefabPath(id); });
}

std::shared_ptr<eng::Template> AssetPrefabsManager::GetBlockPrefab(int blockId) {
    return Cached<eng::Template>(_dictBlockPrefab, blockId,
                                 [](int id) { return KorvelModel::inst().GetBlockPrefabPath(id); });
}

std::shared_ptr<eng::Material> AssetPrefabsManager::GetSkyBoxMaterial(GameMaterialId materialId) {
    // Pink and red share one sky box, and so one entry.
    if (materialId == GameMaterialId::Red) materialId = GameMaterialId::Pink;
    return Cached<eng::Material>(_dictSkyBoxMaterial, materialId, GetSkyBoxMaterialPath);
}

std::shared_ptr<eng::Material> AssetPrefabsManager::GetHillMaterial(GameMaterialId materialId) {
    return Cached<eng::Material>(_dictHillMaterial, materialId, GetHillMaterialPath);
}

std::shared_ptr<eng::Material> AssetPrefabsManager::GetRoadMaterial(GameMaterialId materialId) {
    return Cached<eng::Material>(_dictRoadMaterial, materialId, GetRoadMaterialPath);
}

std::shared_ptr<eng::Material> AssetPrefabsManager::GetTreeMaterial(GameMaterialId materialId) {
    return Cached<eng::Material>(_dictTreeMaterial, materialId, GetTreeMaterialPath);
}

std::shared_ptr<eng::Template> AssetPrefabsManager::RoadStartPrefab() {
    return Fixed(_dictFixedPrefab, roadStartPrefab.path);
}
std::shared_ptr<eng::Template> AssetPrefabsManager::RoadEndPrefab() { return Fixed(_dictFixedPrefab, roadEndPrefab.path); }
std::shared_ptr<eng::Template> AssetPrefabsManager::WinPrefab() { return Fixed(_dictFixedPrefab, winPrefab.path); }
std::shared_ptr<eng::PhysicsMaterial> AssetPrefabsManager::RoadColliderMaterial() {
    return Fixed(_dictFixedPhysics, roadColliderMaterial.path);
}

// A type without a case gets an empty path, so GetPlayerPrefab returns null and
// GameControl::CreatePlayer makes no racer. A new shape needs its case here.
std::string AssetPrefabsManager::GetPlayerPrefabPath(PlayerType playerType) {
    switch (playerType) {
    case PlayerType::Boat: return KorvelDefine::PLAYERS_BOAT_PATH;
    case PlayerType::Car: return KorvelDefine::PLAYERS_CAR_PATH;
    case PlayerType::Plane: return KorvelDefine::PLAYERS_PLANE_PATH;
    case PlayerType::Player: return KorvelDefine::PLAYERS_PLAYER_PATH;
    case PlayerType::Bike: return KorvelDefine::PLAYERS_BIKE_PATH;
    case PlayerType::Wing: return KorvelDefine::PLAYERS_WING_PATH;
    case PlayerType::Zuandiji: return KorvelDefine::PLAYERS_ZUANDIJI_PATH;
    case PlayerType::Snowmobile: return KorvelDefine::PLAYERS_SNOWMOBILE_PATH;
    case PlayerType::Canoe: return KorvelDefine::PLAYERS_CANOE_PATH;
    case PlayerType::SandCar: return KorvelDefine::PLAYERS_SANDCAR_PATH;
    case PlayerType::MotoCycle: return KorvelDefine::PLAYERS_MOTOCYCLE_PATH;
    case PlayerType::Train: return KorvelDefine::PLAYERS_TRAIN_PATH;
    case PlayerType::Weeder: return KorvelDefine::PLAYERS_WEEDER_PATH;
    default: return "";
    }
}

namespace {
// The four theme path functions differ only in the names they pass. All five are plain strings, so
// a swapped pair compiles unnoticed; keep the order green, blue, pink, red, yellow.
std::string ByTheme(GameMaterialId id, const char* green, const char* blue, const char* pink, const char* red,
                    const char* yellow) {
    switch (id) {
    case GameMaterialId::Green: return green;
    case GameMaterialId::Blue: return blue;
    case GameMaterialId::Pink: return pink;
    case GameMaterialId::Red: return red;
    case GameMaterialId::Yellow: return yellow;
    }
    // Reached only by a value outside the listed themes. The switch has no default, which lets a
    // compiler warn when a new theme has no case.
    return "";
}
} // namespace

std::string AssetPrefabsManager::GetSkyBoxMaterialPath(GameMaterialId id) {
    // Pink and red get the same file, which is what allows GetSkyBoxMaterial to fold red into
    // pink.
    return ByTheme(id, KorvelDefine::SKY_BOX_MATERIAL_GREEN, KorvelDefine::SKY_BOX_MATERIAL_BLUE,
                   KorvelDefine::SKY_BOX_MATERIAL_PINKRED, KorvelDefine::SKY_BOX_MATERIAL_PINKRED,
                   KorvelDefine::SKY_BOX_MATERIAL_YELLOW);
}

std::string AssetPrefabsManager::GetHillMaterialPath(GameMaterialId id) {
    return ByTheme(id, KorvelDefine::HILL_MATERIAL_GREEN, KorvelDefine::HILL_MATERIAL_BLUE,
                   KorvelDefine::HILL_MATERIAL_PINK, KorvelDefine::HILL_MATERIAL_RED,
                   KorvelDefine::HILL_MATERIAL_YELLOW);
}

std::string AssetPrefabsManager::GetRoadMaterialPath(GameMaterialId id) {
    return ByTheme(id, KorvelDefine::ROAD_MATERIAL_GREEN, KorvelDefine::ROAD_MATERIAL_BLUE,
                   KorvelDefine::ROAD_MATERIAL_PINK, KorvelDefine::ROAD_MATERIAL_RED,
                   KorvelDefine::ROAD_MATERIAL_YELLOW);
}

std::string AssetPrefabsManager::GetTreeMaterialPath(GameMaterialId id) {
    return ByTheme(id, KorvelDefine::TREE_MATERIAL_GREEN, KorvelDefine::TREE_MATERIAL_BLUE,
                   KorvelDefine::TREE_MATERIAL_PINK, KorvelDefine::TREE_MATERIAL_RED,
                   KorvelDefine::TREE_MATERIAL_YELLOW);
}
