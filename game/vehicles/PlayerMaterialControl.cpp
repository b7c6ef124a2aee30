/*
 * Passes a racer type on to the PlayerMaterialItem handles in a registered list, skipping those
 * that resolve to nothing; whether an item found a material is not reported.
 */
#include "game/vehicles/PlayerMaterialControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/vehicles/PlayerMaterialItem.h"

void PlayerMaterialControl::RegisterType() {
    eng::ComponentRegistry::Main()
        .Register<PlayerMaterialControl>("PlayerMaterialControl")
        .Field("lstChangeMaterial", &PlayerMaterialControl::lstChangeMaterial);
}

void PlayerMaterialControl::CreatePlayerMaterial(PlayerControlType ctrlType) {
    for (auto& handle : lstChangeMaterial)
        if (auto* item = handle.Get()) item->ApplyMaterial(ctrlType);
}
