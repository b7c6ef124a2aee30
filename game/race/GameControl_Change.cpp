/*
 * Swaps a racer's vehicle shape in two steps. ChangePlayerToOther checks the request, marks the
 * slot as changing and tells the current racer; OnDestroyEventComplete later destroys that racer
 * and creates its successor with the same speed, at a place CalcChangePos adjusts to the new
 * shape. _dictPlayerChangeStatus ties the steps together, so a slot runs one change at a time.
 */
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/GamePlayMonitor.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

void GameControl::ChangePlayerToOther(PlayerControlType ctrlType, PlayerType playerType) {
    if (playerType == PlayerType::None || _gameState == GameProcessState::End) return;
    PlayerControl* player = GetPlayer(ctrlType);
    if (!player || player->ChangePlayerType() != PlayerType::None || player->GetPlayerType() == playerType ||
        player->IsGameEnd())
        return;
    if (!_dictPlayerObj) return;
    auto status = _dictPlayerChangeStatus.find(ctrlType);
    if (status != _dictPlayerChangeStatus.end() && status->second) return;
    // Set before ChangeToOtherType, so a completion event raised from within that call would
    // already find the change under way.
    _dictPlayerChangeStatus[ctrlType] = true;
    player->ChangeToOtherType(playerType);
    if (ctrlType != PlayerControlType::Normal) return;
    // The time scale is read before the tutorial branch below can set it back to 1; read later, a
    // change made in a frozen game would be recorded with 0 frozen frames.
    _record.changes.push_back({_raceStep, playerType, eng::Clock::Main().timeScale() == 0.0f ? _frozenFrames : 0});
    auto& model = KorvelModel::inst();
    // Any shape tapped during the wing tutorial ends it and unfreezes the game.
    if (player->ChangeGuidePlayerType() == PlayerType::Wing && IsWingTutorialAhead()) {
        eng::Clock::Main().SetTimeScale(1.0f);
        // Watching a replay teaches the player nothing.
        if (!IsReplaying()) model.UpdateGuideWing();
        _replayWingTutorial = false;
    }
    GamePlayMonitor::PlayerTrans(GetNeedChangeRoadId(player), playerType,
                                 playerType == GetNeedChangePlayerType(player, false));
}

void GameControl::OnDestroyEventComplete(PlayerControlType ctrlType) {
    auto status = _dictPlayerChangeStatus.find(ctrlType);
    PlayerControl* player = GetPlayer(ctrlType);
    // A stray or repeated event finds no change under way.
    if (status == _dictPlayerChangeStatus.end() || !status->second || !player) return;
    // Cleared before the swap, so a repeated event stops at the check above and the slot takes new
    // requests even when CreatePlayer fails.
    status->second = false;
    // Shape, place and speed are read before Destroy, since the old racer is their only source.
    const PlayerType newType = player->ChangePlayerType();
    const glm::vec3 pos = CalcChangePos(player);
    const float speed = player->GetCurVelocityZ();
    eng::Destroy(player->GetGameObject());
    (*_dictPlayerObj)[ctrlType] = nullptr;
    PlayerControl* created = CreatePlayer(ctrlType, newType, pos);
    if (!created) return;
    created->StartRun(speed);
    if (ctrlType != PlayerControlType::Normal) created->ChangeSoundVolume(OTHER_PLAYER_SVOLUME);
}

glm::vec3 GameControl::CalcChangePos(const PlayerControl* player) const {
    if (!player) return glm::vec3(0.0f);
    glm::vec3 pos = player->GetTransform().Position();
    switch (player->ChangePlayerType()) {
    case PlayerType::Car:
    case PlayerType::Player:
    case PlayerType::Snowmobile:
    case PlayerType::SandCar:
    case PlayerType::Weeder: return CalcChangePosInPoolSteep(player);
    case PlayerType::Boat:
    case PlayerType::Canoe: pos.z -= 0.3f; return pos;
    case PlayerType::Plane: pos.z -= 0.5f; return pos;
    default: return pos;
    }
}

// Looks up the road half a unit ahead. A Car at z 10 asks for 10.5 and starts at 10.3 on
// PoolSteep, at 9.7 on other roads and at 10 where no road is found; Player is not set back.
glm::vec3 GameControl::CalcChangePosInPoolSteep(const PlayerControl* player) const {
    if (!player) return glm::vec3(0.0f);
    glm::vec3 pos = player->GetTransform().Position();
    RoadPrefabItem* road = GetCurRoadItem(pos + glm::vec3(0.0f, 0.0f, 0.5f));
    if (!road) return pos;
    if (road->roadType == RoadType::PoolSteep) {
        pos.z += 0.3f;
        return pos;
    }
    if (player->ChangePlayerType() != PlayerType::Player) pos.z -= 0.3f;
    return pos;
}

int GameControl::GetNeedChangeRoadId(const PlayerControl* player) const {
    if (!player) return -1;
    RoadPrefabItem* road = GetCurRoadItem(player->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 1.0f));
    return road ? road->RoadIndex() : -1;
}
