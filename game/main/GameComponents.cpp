/*
 * Fills the registry through which scenes and templates find component types by name: the engine's
 * types first, then the game's, some registered directly here and the rest by the camera, race,
 * interface and vehicle code.
 */
#include "game/main/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/Core.h"
#include "game/camera/CameraComponents.h"
#include "game/main/GameInit.h"
#include "game/main/InitLobby.h"
#include "game/main/InitPreload.h"
#include "game/race/RaceComponents.h"
#include "game/services/AdAgent.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/ui/UiComponents.h"
#include "game/vehicles/VehicleComponents.h"

void RegisterGameComponents() {
    // Nothing can clear this flag, so a second GameStartup::Start in one process passes through
    // here without registering a name twice.
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterEngineComponents();
    eng::ComponentRegistry::Main().Register<Core>("Core");
    eng::ComponentRegistry::Main().Register<GameInit>("GameInit");
    eng::ComponentRegistry::Main().Register<InitPreload>("InitPreload").OncePerScene();
    eng::ComponentRegistry::Main().Register<InitLobby>("InitLobby").OncePerScene();
    eng::ComponentRegistry::Main().Register<MainThreadDispatcher>("MainThreadDispatcher");
    eng::ComponentRegistry::Main().Register<AdAgent>("AdAgent");
    RegisterCameraComponents();
    RegisterRaceComponents();
    RegisterUiComponents();
    RegisterVehicleComponents();
}
