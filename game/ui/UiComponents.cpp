/*
 * Fills the main component registry with the UI's scene components. The strings match the class
 * names but are independent of them, so renaming a class does not change its registered name.
 */
#include "game/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/framework/FGUIInit.h"
#include "game/ui/scene/CommonGameBg2DBehaviour.h"
#include "game/ui/scene/CommonGameBgBehaviour.h"
#include "game/ui/scene/GameLobbyPanel.h"

void RegisterUiComponents() {
    auto& registry = eng::ComponentRegistry::Main();
    registry.Register<FGUIInit>("FGUIInit").OncePerScene();
    registry.Register<CommonGameBgBehaviour>("CommonGameBgBehaviour");
    registry.Register<CommonGameBg2DBehaviour>("CommonGameBg2DBehaviour");
    registry.Register<GameLobbyPanel>("GameLobbyPanel").OncePerScene();
}
