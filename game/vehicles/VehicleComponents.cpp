#include "game/vehicles/VehicleComponents.h"

#include "game/vehicles/PlayerAniEvent.h"
#include "game/vehicles/PlayerControl.h"
#include "game/vehicles/PlayerMaterialControl.h"
#include "game/vehicles/PlayerMaterialItem.h"
#include "game/vehicles/PlayerSkinItem.h"

void RegisterVehicleComponents() {
    // Referenced types first, so a template that points at them finds them registered.
    PlayerMaterialItem::RegisterType();
    PlayerMaterialControl::RegisterType();
    PlayerAniEvent::RegisterType();
    PlayerSkinItem::RegisterType();
    PlayerControl::RegisterType();
}
