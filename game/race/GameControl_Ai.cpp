#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/TerrainTable.h"
#include "game/race/BlockPrefabItem.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

namespace {

using PT = PlayerType;

bool Contains(const std::vector<PlayerType>& list, PlayerType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

glm::vec3 Ahead(const PlayerControl* player, float dz) {
    return player->GetTransform().Position() + glm::vec3(0.0f, 0.0f, dz);
}

} // namespace

std::vector<PlayerType> GameControl::GetChangeTypeInRoad(const PlayerControl* player, float lookAhead) const {
    const ShapeList list = ChangeTypesInRoad(player, lookAhead);
    return {list.begin(), list.end()};
}

ShapeList GameControl::ChangeTypesInRoad(const PlayerControl* player, float lookAhead) const {
    if (!player) return {};
    RoadPrefabItem* road = GetCurRoadItem(Ahead(player, lookAhead));
    if (!road) return {};
    const TerrainTable::Row& terrain = TerrainTable::Of(road->roadType);
    ShapeList list = terrain.IsWater() ? PoolPlayerTypes(player, road->roadType)
                                       : ShapeList(terrain.candidates.begin(), terrain.candidates.end());
    // A block wants the drill first, or a plane over it.
    if (HoldsBlock(road)) {
        list.PushFront(PT::Plane);
        list.PushFront(PT::Zuandiji);
    }
    // The ground drops after this segment: glide down.
    if (RoadPrefabItem* under = GetCurRoadItem(Ahead(player, 0.0f)); under && under->CalcHeight() < 0)
        list.PushFront(PT::Wing);
    return list;
}

bool GameControl::HoldsBlock(const RoadPrefabItem* road) const {
    if (!road) return false;
    auto it = _dictRoadBlock.find(road);
    if (it != _dictRoadBlock.end() && it->second) {
        const BlockPrefabItem* block = it->second->Get();
        if (!block) return it->second->Id() != eng::ObjectId{} && Refind(road);
        const eng::GameObject* obj = block->GetGameObject();
        if (!block->IsDestroyed() && !obj->IsDestroyed() && obj->ActiveInHierarchy()) return true;
        return Refind(road);
    }
    return Refind(road);
}

bool GameControl::Refind(const RoadPrefabItem* road) const {
    // A block destroyed or switched off since it was found: look again.
    BlockPrefabItem* block = road->GetComponentInChildren<BlockPrefabItem>();
    // A block that was there is kept in mind, so it counts again if it is switched back on.
    auto& kept = _dictRoadBlock[road];
    if (!kept || block) kept = eng::Handle<BlockPrefabItem>(block);
    return block != nullptr;
}

float GameControl::GetAiCheckOffset(const PlayerControl* player) const {
    if (!player) return 0.0f;
    return player->GetPlayerType() == PlayerType::Car ? 2.0f : 1.5f;
}

std::vector<PlayerType> GameControl::GetPoolPlayerType(const PlayerControl* player, RoadType water) const {
    const ShapeList list = PoolPlayerTypes(player, water);
    return {list.begin(), list.end()};
}

ShapeList GameControl::PoolPlayerTypes(const PlayerControl* player, RoadType water) const {
    if (!player) return {};
    RoadPrefabItem* road = GetCurRoadItem(Ahead(player, -0.1f));
    if (!road) return {};
    // The boat shapes only once the racer is over the water, those of the water under it first.
    const TerrainTable::Shapes& hulls = TerrainTable::Of(road->roadType).afloat;
    ShapeList list(hulls.begin(), hulls.end());
    const TerrainTable::Shapes& waders = TerrainTable::Of(water).candidates;
    list.Append(waders.begin(), waders.end());
    return list;
}

PlayerType GameControl::GetNeedChangePlayerType(const PlayerControl* player, bool ignoreFirstRand) const {
    if (!_lvData || !player) return PlayerType::None;
    if (player->GetPlayerType() == PlayerType::Wing) {
        RoadPrefabItem* under = GetCurRoadItem(Ahead(player, 0.0f));
        if (under && player->GetTransform().Position().y > under->GetTransform().Position().y + 1.0f)
            return PlayerType::Wing;
    }
    ShapeList candidates = ChangeTypesInRoad(player, GetAiCheckOffset(player));
    if (candidates.empty()) return PlayerType::Player;
    const std::vector<PlayerType>& offered = GetAllPlayerTypeList();
    if (ignoreFirstRand && candidates.size() >= 2) {
        candidates.PopFront();
        if (candidates.size() >= 2) {
            const int count = static_cast<int>(candidates.size());
            const int start = eng::Random::Range(0, count);
            for (int i = 0; i < count; ++i) {
                const PlayerType type = candidates[static_cast<size_t>((start + i) % count)];
                if (Contains(offered, type)) return WaitForGround(player, type, offered);
            }
        }
    }
    for (PlayerType type : candidates)
        if (Contains(offered, type)) return WaitForGround(player, type, offered);
    // On foot passes anything, even where the level does not offer it.
    return PlayerType::Player;
}

PlayerType GameControl::WaitForGround(const PlayerControl* player, PlayerType need,
                                      const std::vector<PlayerType>& offered) const {
    // The shape for the ground ahead waits while the ground under the racer would stop it
    // and is not its ground: a weeder for the meadow ahead, put down on the rope bridge's
    // last climb, could never get off it. Until then the ground under the racer decides.
    RoadPrefabItem* here = GetCurRoadItem(Ahead(player, 0.0f));
    if (!here || !PlayerControl::IsStoppedOnEntry(need, here->roadType)) return need;
    const ShapeList now = ChangeTypesInRoad(player, 0.0f);
    if (now.Has(need)) return need;
    if (now.Has(player->GetPlayerType())) return player->GetPlayerType();
    for (PlayerType type : now)
        if (Contains(offered, type)) return type;
    return need;
}

AiProcessState GameControl::CalcAiProcessState(const PlayerControl* player) const {
    const float endZ = _endRoadPos.z;
    if (!player || endZ <= 0.0f) return AiProcessState::EarlyStage;
    const float z = player->GetTransform().Position().z;
    if (z <= 0.0f || z < 0.4f * endZ) return AiProcessState::EarlyStage;
    if (z < 0.7f * endZ) return AiProcessState::MetaPhase;
    return AiProcessState::LaterStage;
}

void GameControl::ProcessAiChange(PlayerControlType ctrlType, PlayerControl* player) {
    if (!player || player->IsTriggerCoolDown() || player->ChangePlayerType() != PlayerType::None) return;
    if (player->WaitChangePlayerType() != PlayerType::None && IsValidChangeType(player)) {
        ChangePlayerToOther(ctrlType, player->WaitChangePlayerType());
        return;
    }
    // The ground under it no longer suits the old decision.
    player->ClearWaitChangePlayerType();
    CalcWaitChangeRoadType(player);
}

bool GameControl::IsValidChangeType(const PlayerControl* player) const {
    if (!player) return false;
    return ChangeTypesInRoad(player, 0.0f).Has(player->WaitChangePlayerType());
}

void GameControl::CalcWaitChangeRoadType(PlayerControl* player) {
    PlayerControl* normal = GetPlayer(PlayerControlType::Normal);
    if (!player || !normal) return;
    if (player->IsRollOver()) {
        player->SetWaitChangePlayerType(PlayerType::Player, true);
        return;
    }
    const PlayerType need = GetNeedChangePlayerType(player, false);
    const float z = player->GetTransform().Position().z;
    const float playerZ = normal->GetTransform().Position().z;
    // Close to the player with the right shape: leave it be.
    if (need == player->GetPlayerType() && playerZ - 1.0f < z && z < playerZ + 7.5f) return;
    switch (CalcAiProcessState(player)) {
    case AiProcessState::EarlyStage:
        ChangeAiPlayerType(player, need, AiProcessState::EarlyStage, z > playerZ - 3.5f, true);
        break;
    case AiProcessState::MetaPhase:
        // Behind the player it plays as in the early stage, to catch up.
        ChangeAiPlayerType(player, need, z < playerZ ? AiProcessState::EarlyStage : AiProcessState::MetaPhase,
                           true, false);
        break;
    case AiProcessState::LaterStage:
        ChangeAiPlayerType(player, need, AiProcessState::LaterStage, true, false);
        break;
    }
}

void GameControl::ChangeAiPlayerType(PlayerControl* player, PlayerType need, AiProcessState stage, bool isCoolDown,
                                     bool ignorePlayer) {
    if (!player) return;
    PlayerType choice = need;
    if (!IsChangeValidPlayerType(stage)) {
        if (ignorePlayer && need == player->GetPlayerType()) return;
        choice = GetNeedChangePlayerType(player, true);
        const std::vector<PlayerType>& offered = GetAllPlayerTypeList();
        // On foot is only a fallback; a level without it gets one of its own shapes.
        if (choice == PlayerType::Player && !offered.empty() && !Contains(offered, PlayerType::Player)) {
            // The draw is among the offered shapes other than `need`, in their order.
            const int others = static_cast<int>(offered.size()) -
                               static_cast<int>(std::count(offered.begin(), offered.end(), need));
            if (others > 0) {
                int pick = eng::Random::Range(0, others);
                for (PlayerType type : offered)
                    if (type != need && pick-- == 0) {
                        choice = type;
                        break;
                    }
            }
        }
    }
    player->SetWaitChangePlayerType(choice, isCoolDown);
}

bool GameControl::IsChangeValidPlayerType(AiProcessState stage) const {
    if (!_aiChangeData) return false;
    // Drawn in every stage, so the stages do not shift one another's draws.
    const int r = eng::Random::Range(0, AI_CHANGE_RATE);
    return stage == AiProcessState::EarlyStage && r < _aiChangeData->earlyRate;
}

void GameControl::ProcessChangeGuide(PlayerControl* player) {
    if (!player) return;
    if (player->ChangeGuidePlayerType() != PlayerType::None) {
        if (GetNeedChangePlayerType(player, false) != player->ChangeGuidePlayerType()) {
            player->SetChangeGuidePlayerType(PlayerType::None);
            Message::Send(MsgType::CHANGE_GUIDE, PlayerType::None);
        }
        return;
    }
    if (player->ChangePlayerType() != PlayerType::None) return;
    const PlayerType need = GetNeedChangePlayerType(player, false);
    if (need == player->GetPlayerType()) return;
    const bool wingTutorial = need == PlayerType::Wing && IsWingTutorialAhead();
    if (!wingTutorial && !player->IsNeedChangeGuideNoMove()) return;
    player->SetChangeGuidePlayerType(need);
    Message::Send(MsgType::CHANGE_GUIDE, need);
    // Frozen with the finger on the wing button until the player changes shape.
    if (wingTutorial) {
        eng::Clock::Main().SetTimeScale(0.0f);
        _frozenFrames = 0;
    }
}
