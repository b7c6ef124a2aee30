/*
 * Passes the end of the destroy animation on to the running race, along with the control type of
 * the racer it belongs to; other animation events are ignored.
 */
#include "game/vehicles/PlayerAniEvent.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/race/GameControl.h"

void PlayerAniEvent::RegisterType() { eng::ComponentRegistry::Main().Register<PlayerAniEvent>("PlayerAniEvent"); }

void PlayerAniEvent::OnAnimationEvent(std::string_view function, int intParameter) {
    if (function == DESTROY_EVENT) OnPlayerAniDestroyEvent(intParameter);
}

void PlayerAniEvent::OnPlayerAniDestroyEvent(int /*param*/) {
    if (auto* game = GameControl::inst()) game->OnDestroyEventComplete(_ctrlType);
}
