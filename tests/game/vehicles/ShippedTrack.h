#pragma once
// Lays a short track of shipped segment templates in the Demo scene with one racer, for
// tests of the templates against the racers' motion.
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "game/main/HeadlessGame.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

namespace vehicletest {

// Start, `roadInfo` (three segments: the second is returned) and end, with a lone racer of
// `shape` in a level offering `shapes`; nothing when the track was not laid.
inline RoadPrefabItem* LayTrack(HeadlessGame& game, const std::string& roadInfo, PlayerType shape,
                                const std::string& shapes) {
    game.Runner().SetFrameSeconds(eng::Clock::kFixedDeltaTime);
    if (!game.LoadScene("Demo") || !GameControl::inst()) return nullptr;
    LevelData level{1, 0, shapes, "1,1", roadInfo, GameMaterialId::Green};
    GameControl::SetRaceOverride(GameControl::RaceOverride{level, {{PlayerControlType::Normal, shape}}});
    GameControl::inst()->ResetGame();
    game.Runner().Step();
    GameControl::SetRaceOverride(std::nullopt);
    auto items = GameControl::inst()->RoadItems();
    if (items.size() != 5 || !GameControl::inst()->GetPlayer(PlayerControlType::Normal)) return nullptr;
    return items[2];
}

} // namespace vehicletest
