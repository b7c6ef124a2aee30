// What each shape does on entering and leaving each terrain, the per-step abilities of the
// plane, wing, drill and walker, and the end predicates the race reads.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "game/app/AssetManager.h"
#include "game/progress/TerrainTable.h"
#include "game/race/BlockEffectItem.h"
#include "game/race/BlockPrefabItem.h"
#include "game/race/GameControl.h"
#include "game/race/GrassFlatCutter.h"
#include "game/race/RoadPrefabItem.h"
#include "game/race/TrapPrefabItem.h"
#include "game/vehicles/PlayerControl.h"
#include "game/vehicles/PlayerSkinItem.h"

// Turns a change of terrain into changes of drive, velocity, sound and skin, and holds the checks
// that act while a shape stays on a segment. ExitPrevRoad lets the old segment clean up and
// EnterCurRoad applies the new one; entry stops are looked up through IsStoppedOnEntry, after
// which a handler picks StopAndBlock or the milder StopPlayer. The _isBlock flag set along the way
// also switches off the wing's glide and the drill. Heights are measured against CurRoadItem,
// which may be null and is tested before use.
void PlayerControl::ExitPrevRoad(RoadType roadType, RoadType nextRoadType) {
    switch (roadType) {
    case RoadType::Pool: ProcessExitPool(nextRoadType); break;
    case RoadType::UpStairs: ProcessExitUpStairs(); break;
    case RoadType::Elevator: ProcessExitElevator(); break;
    case RoadType::SwampField: ProcessExitSwampField(nextRoadType); break;
    case RoadType::GrassLand: ProcessExitGrassLand(); break;
    default: break;
    }
}

// RockClimb has a case here but none in ExitPrevRoad: CheckRockClimb ends the climb by height, not
// by a change of road.
void PlayerControl::EnterCurRoad(RoadType roadType) {
    switch (roadType) {
    case RoadType::Pool: ProcessEnterPool(); break;
    case RoadType::UpStairs: ProcessEnterUpStairs(); break;
    case RoadType::UpSteep: ProcessEnterUpSteep(); break;
    case RoadType::End: ProcessEnterEnd(); break;
    case RoadType::SinglePlank: ProcessEnterSinglePlank(); break;
    case RoadType::SoftBridge: ProcessEnterSoftBridge(); break;
    case RoadType::Elevator: ProcessEnterElevator(); break;
    case RoadType::Trap: ProcessEnterTrap(); break;
    case RoadType::RockClimb: ProcessEnterRockClimb(); break;
    case RoadType::SwampField: ProcessEnterSwampField(); break;
    case RoadType::GrassLand: ProcessEnterGrassLand(); break;
    default: break;
    }
}

// For the wing a yes is not final on stairs, planks and soft bridges, where the handlers also test
// its height. UpSteep and Elevator act on the table alone.
bool PlayerControl::IsStoppedOnEntry(PlayerType shape, RoadType roadType) {
    return TerrainTable::Of(roadType).stopsOnEntry.Has(shape);
}

void PlayerControl::ProcessEnterPool() {
    switch (_playerType) {
    case PlayerType::Boat:
        MovePlayerShowUp(0.4f);
        CeateBoatEffect();
        break;
    case PlayerType::Player: PausePlaySound(); break;
    case PlayerType::Wing: MovePlayerShowUp(0.3f); break;
    default: break;
    }
}

// The next type is passed on for the hulls because what follows the pool decides whether they
// stop. The walker just gets back the sound that entry paused.
void PlayerControl::ProcessExitPool(RoadType nextRoadType) {
    if (_playerType == PlayerType::Boat || _playerType == PlayerType::Canoe)
        ProcessHullLeavesWater(nextRoadType);
    else if (_playerType == PlayerType::Player)
        ResumePlaySound();
}

void PlayerControl::ProcessHullLeavesWater(RoadType nextRoadType) {
    // A hull runs aground on leaving the water; a pool that opens straight into a swamp
    // (or back) is still water, and the hull floats on.
    if (TerrainTable::Of(nextRoadType).IsWater()) return;
    StopAndBlock();
}

void PlayerControl::ProcessEnterUpStairs() {
    if (!IsStoppedOnEntry(_playerType, RoadType::UpStairs)) return;
    if (_playerType == PlayerType::Wing)
        ProcessWingEnterUpStairs();
    else
        StopAndBlock();
}

void PlayerControl::ProcessWingEnterUpStairs() {
    // Only a wing that arrives on the ground is stuck; one gliding over passes.
    auto* road = CurRoadItem();
    // With the road at height 2, a wing at 2.4 is stopped and one at 2.5 passes. IsWingFly uses
    // the same limit, so a wing let through here also counts as flying.
    if (road && Position().y < road->GetTransform().Position().y + 0.5f) StopAndBlock();
}

// Forward speed is carried over while x and y go to zero; other shapes keep their velocity
// unchanged.
void PlayerControl::ProcessExitUpStairs() {
    // Drop the upward speed gained on the steps so the racer does not fly off the top.
    if (_playerType == PlayerType::MotoCycle || _playerType == PlayerType::Player)
        SetVelocity(glm::vec3(0.0f, 0.0f, GetCurVelocityZ()));
}

void PlayerControl::ProcessEnterUpSteep() {
    if (IsStoppedOnEntry(_playerType, RoadType::UpSteep)) StopAndBlock();
}

// The run ends for all racers here, but only those not under Normal control are stopped as well. A
// block left from an earlier segment is lifted.
void PlayerControl::ProcessEnterEnd() {
    _isGameWin = true;
    _isRun = false;
    _isBlock = false;
    // The player's vehicle rolls on; the race stops it a second later.
    if (_ctrlType != PlayerControlType::Normal) StopPlayer();
}

void PlayerControl::ProcessEnterSinglePlank() { StopOnPlank(RoadType::SinglePlank); }

void PlayerControl::ProcessEnterSoftBridge() { StopOnPlank(RoadType::SoftBridge); }

// The type picks the table row, so a shape can be stopped on one kind of plank and pass the other.
void PlayerControl::StopOnPlank(RoadType roadType) {
    // Stopped, not stuck: a vehicle that cannot drive a plank still crawls along it.
    if (!IsStoppedOnEntry(_playerType, roadType)) return;
    if (_playerType == PlayerType::Wing)
        ProcessWingEnterSinglePlank();
    else
        StopPlayer();
}

void PlayerControl::ProcessWingEnterSinglePlank() {
    auto* road = CurRoadItem();
    // The segment is looked up afresh and must be one of the two plank kinds before its height is
    // used.
    if (!road || (road->roadType != RoadType::SoftBridge && road->roadType != RoadType::SinglePlank)) return;
    // StopPlayer rather than a block, since IsWingFly refuses a blocked wing and it could not
    // glide again.
    if (Position().y < road->GetTransform().Position().y + 0.5f) StopPlayer();
}

void PlayerControl::ProcessEnterElevator() {
    if (IsStoppedOnEntry(_playerType, RoadType::Elevator)) StopAndBlock();
}

// Drops the lift's upward speed for the walker, as ProcessExitUpStairs does on the steps.
void PlayerControl::ProcessExitElevator() {
    if (_playerType == PlayerType::Player) SetVelocity(glm::vec3(0.0f, 0.0f, GetCurVelocityZ()));
}

// The plane is left out here just as IsGameEndInTrap leaves it out, so a pit neither blocks it nor
// ends its race.
void PlayerControl::ProcessEnterTrap() {
    // Losing the drive is enough: the racer drops into the pit with its momentum.
    if (_playerType != PlayerType::Plane && _playerType != PlayerType::None) _isBlock = true;
}

void PlayerControl::ProcessEnterRockClimb() {
    if (_playerType != PlayerType::Player) return;
    // Stays up until CheckRockClimb finds the walker at the top or ChangeToOtherType starts a
    // change.
    _isInRockClimb = true;
    StopPlayer();
    PausePlaySound();
    StartClimbAni();
}

// From pool to swamp the pool's exit resumes the walker's sound and this pauses it again, so exit
// handlers have to run before entry handlers.
void PlayerControl::ProcessEnterSwampField() {
    if (_playerType == PlayerType::Player) PausePlaySound();
}

void PlayerControl::ProcessExitSwampField(RoadType nextRoadType) {
    if (_playerType == PlayerType::Boat || _playerType == PlayerType::Canoe)
        ProcessHullLeavesWater(nextRoadType);
    else if (_playerType == PlayerType::Player)
        ResumePlaySound();
}

void PlayerControl::ProcessEnterGrassLand() {
    if (_playerType == PlayerType::Weeder) SetGrassLandRoad();
}

void PlayerControl::ProcessExitGrassLand() {
    if (_playerType == PlayerType::Weeder) ClearGrassLandRoad();
}

void PlayerControl::SetGrassLandRoad() {
    auto* cutter = _grassCutter.Get();
    if (!cutter) return;
    // Relies on CurRoadItem already answering with the segment just entered, since the cutter gets
    // that segment's grass.
    if (auto* road = CurRoadItem()) cutter->SetGrassLand(road->GrassLand());
}

void PlayerControl::ClearGrassLandRoad() {
    if (auto* cutter = _grassCutter.Get()) cutter->ClearGrassLand();
}

void PlayerControl::MovePlayerShowUp(float upOffset) {
    if (auto* skin = _curSkinItem.Get()) skin->MovePlayerShowUp(upOffset);
}

void PlayerControl::CheckPlaneFly() {
    if (_playerType != PlayerType::Plane) return;
    const float up = GetPlaneUpGravity();
    // A lift inside this narrow band counts as zero: 0.05 levels the plane, 0.3 leaves it alone.
    // Any vertical speed still held is dropped, or it would carry the plane on past its height.
    if (up > -0.1f && up < 0.1f) SetVelocity(glm::vec3(0.0f, 0.0f, GetCurVelocityZ()));
}

bool PlayerControl::IsWingFly() const {
    if (_playerType != PlayerType::Wing || _isBlock) return false;
    auto* road = CurRoadItem();
    // Without a segment there is no height to compare, so the wing does not count as flying.
    return road && !(Position().y < road->GetTransform().Position().y + 0.5f);
}

// While gliding the wing uses its own speed pair instead of one chosen by terrain. The sound calls
// may repeat every step because both test the state of the source first.
void PlayerControl::ChekWingFly() {
    if (IsWingFly()) {
        RunFoward(_wingSpeed, _wingMaxSpeed);
        ResumePlaySound();
    } else if (_playerType == PlayerType::Wing) {
        // The wing is heard only while it glides.
        PausePlaySound();
    }
}

BlockPrefabItem* PlayerControl::DrillBlockOf(RoadPrefabItem* road) {
    // The kept block counts only for the same road and while it is alive and active; otherwise a
    // fresh search runs, which also finds a block that took its place.
    BlockPrefabItem* block = _drillRoad.Get() == road ? _drillBlock.Get() : nullptr;
    if (block && !block->IsDestroyed() && !block->GetGameObject()->IsDestroyed() &&
        block->GetGameObject()->ActiveInHierarchy())
        return block;
    // A road where nothing is found is not remembered as empty: the null block fails the test
    // above and the next call searches again.
    block = road->GetGameObject()->GetComponentInChildren<BlockPrefabItem>();
    _drillRoad = road;
    _drillBlock = block;
    // Cleared even when no block is found, so pieces of the previous block never linger.
    _drillPieces.clear();
    if (block) {
        block->GetGameObject()->GetComponentsInChildren<BlockEffectItem>(_drillFound);
        // The pieces are kept as handles because they can vanish between steps. The raw pointers
        // serve only this loop and are dropped right after it.
        for (auto* piece : _drillFound) _drillPieces.push_back(piece);
        _drillFound.clear();
    }
    return block;
}

// Breaks at most one piece per call: the first in the list that still stands and spans the drill's
// x.
void PlayerControl::ChekZuandiji() {
    if (_playerType != PlayerType::Zuandiji || _isBlock) return;
    auto* road = CurRoadItem();
    if (!road || !road->BlockPoint()) return;
    auto* block = DrillBlockOf(road);
    if (!block) return;
    // A block without a destroy effect is left whole, since this returns before its pieces are
    // touched.
    if (block->destroyEffectAni.Empty()) return;
    auto* collider = _collider.Get();
    if (!collider) return;
    const glm::vec3 pos = Position();
    // Adds the whole depth of the collider, not half. At z 10 with a depth of 3 the front is 13,
    // so a block at 12.5 is reached and one at 14 is not.
    const float front = pos.z + collider->GetBounds().size.z;
    if (front < block->GetTransform().Position().z) return;

    const float roadY = road->GetTransform().Position().y;
    for (const auto& kept : _drillPieces) {
        // One destroyed or switched off since is passed over, as a search of the block would.
        BlockEffectItem* piece = kept.Get();
        if (!piece || piece->IsDestroyed() || piece->GetGameObject()->IsDestroyed() ||
            !piece->GetGameObject()->ActiveInHierarchy())
            continue;
        auto* pieceCollider = piece->GetComponent<eng::BoxCollider>();
        if (!pieceCollider) continue;
        glm::vec3 piecePos = piece->GetTransform().Position();
        if (piecePos.y < roadY - 1.0f) continue; // already broken
        // A piece at x 2 that is 1 wide covers 1.5 to 2.5, edges excluded: a drill at 2.3 breaks
        // it, one at 2.5 does not.
        const float halfX = pieceCollider->GetBounds().size.x * 0.5f;
        if (!(pos.x > piecePos.x - halfX && pos.x < piecePos.x + halfX)) continue;
        // Uses the position before the piece is sunk below, so the effect appears where the piece
        // stood.
        ShowBlockDestroyEffect(AssetManager::Load<eng::Template>(block->destroyEffectAni.path), piecePos);
        // The piece plays its own sound, so the racer's mute has to be checked here.
        if (auto* audio = _audio.Get(); audio && !audio->Mute()) piece->PlayBlockDestroySound();
        // Sinking is what marks a piece as broken: one at 2 above the road ends 8 below it, under
        // the limit of 1 tested above. This holds for pieces less than 9 above the road.
        piecePos.y -= 10.0f;
        piece->GetTransform().SetPosition(piecePos);
        return; // one piece per step, so the drill chews through rather than vanishing the wall
    }
}

void PlayerControl::CheckRockClimb() {
    if (_playerType != PlayerType::Player || !_isInRockClimb) return;
    auto* road = CurRoadItem();
    auto* collider = _collider.Get();
    if (!road || !collider) return;
    const float top = road->GetTransform().Position().y + static_cast<float>(road->CalcHeight());
    // A quarter of the body height is added to the position: with the top at 6 and a walker 2
    // high, the climb ends once y passes 5.5.
    if (Position().y + collider->GetBounds().size.y * 0.25f > top) {
        // Lowered so that the hop is given once and not again on the next step.
        _isInRockClimb = false;
        // A small hop carries the walker over the edge.
        SetVelocity(glm::vec3(0.0f, 2.0f, GetCurVelocityZ()));
        // Undoes the pause and the climb animation begun in ProcessEnterRockClimb.
        ResumePlaySound();
        StopClimbAni();
    }
}

// Zero unless the terrain table asks for the block to be counted, so on other terrain a block adds
// no height.
float PlayerControl::GetCheckOffsetHeight(const RoadPrefabItem* roadItem) {
    if (!roadItem || !TerrainTable::Of(roadItem->roadType).checkOverBlock) return 0.0f;
    return CalcBlockHeight(roadItem);
}

// A missing road or block collider gives 0, which callers can add without a test of their own.
float PlayerControl::CalcBlockHeight(const RoadPrefabItem* roadItem) {
    auto* collider = roadItem ? roadItem->BlockCollider() : nullptr;
    return collider ? collider->GetBounds().size.y : 0.0f;
}

bool PlayerControl::IsGameEndInTrap() const {
    if (_curRoadType != RoadType::Trap || _playerType == PlayerType::Plane) return false;
    auto* road = CurRoadItem();
    if (!road) return false;
    auto* floor = road->GetGameObject()->GetComponentInChildren<TrapPrefabItem>(true);
    if (!floor) return false;
    // With the floor at -5 the race ends below -4.9, so a racer need not sink all the way to the
    // floor's own height.
    return Position().y < floor->GetTransform().Position().y + 0.1f;
}

// Covers both outcomes; IsGameWinEnd tells a finish from a fall.
bool PlayerControl::IsGameEnd() const { return IsGameEndInTrap() || _isGameWin; }
