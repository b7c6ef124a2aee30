#include "game/race/RoadPrefabItem.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GeometryFlatGrassland.h"

eng::BoxCollider* RoadPrefabItem::BlockCollider() const { return blockCollider.Get(); }

GeometryFlatGrassland* RoadPrefabItem::GrassLand() const { return grassLand.Get(); }

void RoadPrefabItem::ChangeMaterial(GameMaterialId materialId) {
    ChangeRoadMaterial(materialId);
    ChangeTreeMaterial(materialId);
    ChangeHillMaterial(materialId);
}

void RoadPrefabItem::ChangeRoadMaterial(GameMaterialId materialId) {
    if (lstRoadRender.empty() || !AssetPrefabsManager::inst()) return;
    ChangeRenderMaterial(lstRoadRender, AssetPrefabsManager::inst()->GetRoadMaterial(materialId));
}

void RoadPrefabItem::ChangeTreeMaterial(GameMaterialId materialId) {
    if (lstTreeRender.empty() || !AssetPrefabsManager::inst()) return;
    ChangeRenderMaterial(lstTreeRender, AssetPrefabsManager::inst()->GetTreeMaterial(materialId));
}

void RoadPrefabItem::ChangeHillMaterial(GameMaterialId materialId) {
    if (lstHillRender.empty() || !AssetPrefabsManager::inst()) return;
    ChangeRenderMaterial(lstHillRender, AssetPrefabsManager::inst()->GetHillMaterial(materialId));
}

void RoadPrefabItem::ChangeRenderMaterial(const RenderList& renders, const std::shared_ptr<eng::Material>& material) {
    if (!material) return;
    for (auto& handle : renders) {
        auto* render = handle.Get();
        if (!render) continue;
        // The renderer's own copy: the template's shared material stays as it is.
        if (auto* own = render->GetMaterial()) own->CopyPropertiesFromMaterial(*material);
    }
}

void RoadPrefabItem::Start() {
    if (auto* grass = GrassLand()) grass->Init();
}
