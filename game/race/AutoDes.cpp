#include "game/race/AutoDes.h"

#include "engine/core/Clock.h"

void AutoDes::Update() {
    // Scaled time: a frozen game keeps its effects.
    _elapsed += eng::Clock::Main().DeltaTime();
    if (_elapsed >= existTime) eng::Destroy(GetGameObject());
}
