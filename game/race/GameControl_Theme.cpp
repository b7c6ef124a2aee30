/*
 * Applies the level's materialId to the sky box and the hill renderers, and changes nothing
 * without a level or an asset manager.
 */
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"

void GameControl::ChangeSkyBox() {
    auto* assets = AssetPrefabsManager::inst();
    if (!_lvData || !assets) return;
    // A missing sky box leaves the one the scene has.
    if (auto material = assets->GetSkyBoxMaterial(_lvData->materialId)) eng::RenderSettings::SetSkybox(material);
}

void GameControl::ChangeHillMaterial() {
    auto* assets = AssetPrefabsManager::inst();
    // With no hills in the list, no material is looked up.
    if (!_lvData || !assets || lstHillRender.empty()) return;
    RoadPrefabItem::ChangeRenderMaterial(lstHillRender, assets->GetHillMaterial(_lvData->materialId));
}
