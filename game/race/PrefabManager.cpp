/*
 * Publishes the component through _inst and loads both ribbon templates when it awakes.
 */
#include "game/race/PrefabManager.h"

#include "game/app/AssetManager.h"

eng::Handle<PrefabManager> PrefabManager::_inst;

void PrefabManager::Awake() {
    _inst = this;
    objRibbon = AssetManager::Load<eng::Template>(RIBBON_PATH);
    objRibbonLevel = AssetManager::Load<eng::Template>(RIBBON_LEVEL_PATH);
}
