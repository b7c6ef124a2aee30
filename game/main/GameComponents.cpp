#include "game/main/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/Core.h"
#include "game/camera/CameraComponents.h"
#include "game/main/GameInit.h"
#include "game/race/RaceComponents.h"
#include "game/ui/UiComponents.h"
#include "game/vehicles/VehicleComponents.h"

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterEngineComponents();
    eng::ComponentRegistry::Main().Register<Core>("Core");
    eng::ComponentRegistry::Main().Register<GameInit>("GameInit");
    RegisterCameraComponents();
    RegisterRaceComponents();
    RegisterUiComponents();
    RegisterVehicleComponents();
}
