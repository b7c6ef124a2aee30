/*
 * Enters the race's component types in the main component registry, each under a text name, with
 * the fields a template may fill bound to member pointers. The grass types are registered through
 * their own function before the road segments that refer to them.
 */
#include "game/race/RaceComponents.h"

#include "game/race/GeometryFlatGrassland.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/AutoDes.h"
#include "game/race/BlockEffectItem.h"
#include "game/race/BlockPrefabItem.h"
#include "game/race/GameControl.h"
#include "game/race/PrefabManager.h"
#include "game/race/RoadPrefabItem.h"
#include "game/race/TrapPrefabItem.h"

void RegisterRaceComponents() {
    auto& registry = eng::ComponentRegistry::Main();
    // Segments point at their grass field, so its type comes first.
    RegisterGrassComponents();
    registry.Register<GameControl>("GameControl").OncePerScene().Field("lstHillRender", &GameControl::lstHillRender);
    // The text is the key and the pointer the target, and the two need not match: "NextStartPoint"
    // fills nextStartPoint. Renaming a member leaves the key alone, while changing a key changes
    // what templates must say.
    registry.Register<RoadPrefabItem>("RoadPrefabItem")
        .Field("NextStartPoint", &RoadPrefabItem::nextStartPoint)
        .Field("blockPoint", &RoadPrefabItem::blockPoint)
        .Field("roadType", &RoadPrefabItem::roadType)
        .Field("blockCollider", &RoadPrefabItem::blockCollider)
        .Field("lstRoadRender", &RoadPrefabItem::lstRoadRender)
        .Field("lstTreeRender", &RoadPrefabItem::lstTreeRender)
        .Field("lstHillRender", &RoadPrefabItem::lstHillRender)
        .Field("grassLand", &RoadPrefabItem::grassLand);
    registry.Register<BlockPrefabItem>("BlockPrefabItem").Field("destroyEffectAni", &BlockPrefabItem::destroyEffectAni);
    registry.Register<BlockEffectItem>("BlockEffectItem").Field("blockType", &BlockEffectItem::blockType);
    // Registered by name alone, with no field for a template to fill.
    registry.Register<TrapPrefabItem>("TrapPrefabItem");
    registry.Register<AssetPrefabsManager>("AssetPrefabsManager")
        .OncePerScene()
        .Field("roadStartPrefab", &AssetPrefabsManager::roadStartPrefab)
        .Field("roadEndPrefab", &AssetPrefabsManager::roadEndPrefab)
        .Field("roadColliderMaterial", &AssetPrefabsManager::roadColliderMaterial)
        .Field("winPrefab", &AssetPrefabsManager::winPrefab);
    registry.Register<AutoDes>("AutoDes").Field("existTime", &AutoDes::existTime);
    // It has no fields here because its two templates are loaded by path in Awake.
    registry.Register<PrefabManager>("PrefabManager").OncePerScene();
}
