/*
 * Gives the race one place to ask for a template or material by shape, id or theme. Public getters
 * wrap two private templates, Cached and Fixed, which do the lookup and the loading. The instance
 * is reached through a static handle set in Awake, so inst() is of use only after that.
 */
#pragma once
// The race scene's cache of templates and theme materials. Each entry holds what its first
// load delivered, nothing included, so a missing file is reported once and never retried.
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ResourcePath.h"
#include "engine/scene/Template.h"
#include "game/progress/GameTypes.h"

namespace eng {
// Declarations are enough here, as a shared_ptr may name an incomplete type; the .cpp includes the
// full ones.
class Material;
struct PhysicsMaterial;
} // namespace eng

class AssetPrefabsManager : public eng::Component {
public:
    // Test the result for null, as GameControl::CreatePlayer does before it asks for a template.
    static AssetPrefabsManager* inst() { return _inst.Get(); }

    // Null means that no path is known for the key or that its load delivered nothing.
    std::shared_ptr<eng::Template> GetPlayerPrefab(PlayerType playerType);
    std::shared_ptr<eng::Template> GetRoadPrefab(int roadId);
    std::shared_ptr<eng::Template> GetBlockPrefab(int blockId);
    std::shared_ptr<eng::Material> GetSkyBoxMaterial(GameMaterialId materialId);
    std::shared_ptr<eng::Material> GetHillMaterial(GameMaterialId materialId);
    std::shared_ptr<eng::Material> GetRoadMaterial(GameMaterialId materialId);
    std::shared_ptr<eng::Material> GetTreeMaterial(GameMaterialId materialId);

    // Static and free of the cache: these only map a value to a path, empty for an unknown one,
    // and load nothing.
    static std::string GetPlayerPrefabPath(PlayerType playerType);
    static std::string GetSkyBoxMaterialPath(GameMaterialId materialId);
    static std::string GetHillMaterialPath(GameMaterialId materialId);
    static std::string GetRoadMaterialPath(GameMaterialId materialId);
    static std::string GetTreeMaterialPath(GameMaterialId materialId);

    // The fixed scene assets, loaded on first use and kept.
    std::shared_ptr<eng::Template> RoadStartPrefab();
    std::shared_ptr<eng::Template> RoadEndPrefab();
    std::shared_ptr<eng::Template> WinPrefab();
    std::shared_ptr<eng::PhysicsMaterial> RoadColliderMaterial();
    // Everything loaded so far let go: the live reload's next race reads the files afresh.
    void ForgetLoaded();

    // Read at each call of the matching getter. An empty path makes that getter return null.
    eng::ResourcePath<eng::Template> roadStartPrefab;
    eng::ResourcePath<eng::Template> roadEndPrefab;
    eng::ResourcePath<eng::PhysicsMaterial> roadColliderMaterial;
    eng::ResourcePath<eng::Template> winPrefab;

protected:
    void Awake() override;

private:
    // Both templates are defined in the .cpp, which works because only members defined there use
    // them.
    template <typename T, typename K, typename PathOf>
    static std::shared_ptr<T> Cached(std::map<K, std::shared_ptr<T>>& cache, K key, PathOf pathOf);
    template <typename T>
    static std::shared_ptr<T> Fixed(std::map<std::string, std::shared_ptr<T>>& cache, const std::string& path);

    static eng::Handle<AssetPrefabsManager> _inst;

    std::map<PlayerType, std::shared_ptr<eng::Template>> _dictPlayerPrefab;
    std::map<int, std::shared_ptr<eng::Template>> _dictRoadPrefab;
    std::map<int, std::shared_ptr<eng::Template>> _dictBlockPrefab;
    // Never gets a key for Red, which is looked up as Pink.
    std::map<GameMaterialId, std::shared_ptr<eng::Material>> _dictSkyBoxMaterial;
    std::map<GameMaterialId, std::shared_ptr<eng::Material>> _dictHillMaterial;
    std::map<GameMaterialId, std::shared_ptr<eng::Material>> _dictRoadMaterial;
    std::map<GameMaterialId, std::shared_ptr<eng::Material>> _dictTreeMaterial;
    // Shared by the start, end and win templates, with the path as key.
    std::map<std::string, std::shared_ptr<eng::Template>> _dictFixedPrefab;
    std::map<std::string, std::shared_ptr<eng::PhysicsMaterial>> _dictFixedPhysics;
};
