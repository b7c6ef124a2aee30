// Forward motion, speed caps and gravity: what every racer does in every physics step.
#include "game/vehicles/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/SoundTool.h"
#include "game/progress/TerrainTable.h"
#include "game/race/GameControl.h"
#include "game/race/GrassFlatCutter.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerSkinItem.h"

// Shared by all racers. While it is set, CurRoadItem asks it instead of GameControl, so road
// lookups then need no running race.
PlayerControl::RoadQuery PlayerControl::_roadQuery;

void PlayerControl::SetRoadQuery(RoadQuery query) { _roadQuery = std::move(query); }

// The strings are the names the registry knows the fields by, separate from the C++ members.
// Renaming a member changes nothing there, but changing a string does, so the spellings must stay
// as they are.
void PlayerControl::RegisterType() {
    eng::ComponentRegistry::Main()
        .Register<PlayerControl>("PlayerControl")
        // Kept as an int so a bad value can be reported with the template's name in Awake.
        .Field("_playerType", [](PlayerControl& c, int v) { c._playerType = static_cast<PlayerType>(v); })
        .Field("_fowardSpeed", &PlayerControl::_fowardSpeed)
        .Field("_fowardMaxSpeed", &PlayerControl::_fowardMaxSpeed)
        .Field("_poolSpeed", &PlayerControl::_poolSpeed)
        .Field("_poolMaxSpeed", &PlayerControl::_poolMaxSpeed)
        .Field("_singlePlankSpeed", &PlayerControl::_singlePlankSpeed)
        .Field("_singlePlankMaxSpeed", &PlayerControl::_singlePlankMaxSpeed)
        .Field("_elevatorSpeed", &PlayerControl::_elevatorSpeed)
        .Field("_elevatorMaxSpeed", &PlayerControl::_elevatorMaxSpeed)
        .Field("_softBridgeSpeed", &PlayerControl::_softBridgeSpeed)
        .Field("_softBridgeMaxSpeed", &PlayerControl::_softBridgeMaxSpeed)
        .Field("_snowFieldSpeed", &PlayerControl::_snowFieldSpeed)
        .Field("_snowFieldMaxSpeed", &PlayerControl::_snowFieldMaxSpeed)
        .Field("_desertFieldSpeed", &PlayerControl::_desertFieldSpeed)
        .Field("_desertFieldMaxSpeed", &PlayerControl::_desertFieldMaxSpeed)
        .Field("_swampFieldSpeed", &PlayerControl::_swampFieldSpeed)
        .Field("_swampFieldMaxSpeed", &PlayerControl::_swampFieldMaxSpeed)
        .Field("_railWaySpeed", &PlayerControl::_railWaySpeed)
        .Field("_railWayMaxSpeed", &PlayerControl::_railWayMaxSpeed)
        .Field("_grassLandSpeed", &PlayerControl::_grassLandSpeed)
        .Field("_grassLandMaxSpeed", &PlayerControl::_grassLandMaxSpeed)
        .Field("_wingSpeed", &PlayerControl::_wingSpeed)
        .Field("_wingMaxSpeed", &PlayerControl::_wingMaxSpeed)
        .Field("_upSpeed", &PlayerControl::_upSpeed)
        .Field("_upHeight", &PlayerControl::_upHeight)
        .Field("_wingGravityParam", &PlayerControl::_wingGravityParam)
        .Field("_climbSpeed", &PlayerControl::_climbSpeed)
        .Field("lstSkinItem", &PlayerControl::lstSkinItem);
}

void PlayerControl::Awake() {
    _rigidBody = GetComponent<eng::Rigidbody>();
    // Each shape applies its own gravity per terrain; the engine's would double it.
    if (auto* body = Body()) body->SetUseGravity(false);
    // A collider on the vehicle itself wins; the children are searched only when it has none. The
    // audio source is found in the same way.
    _collider = GetComponent<eng::BoxCollider>();
    if (!_collider) _collider = GetComponentInChildren<eng::BoxCollider>(true);
    // The drill's wall pieces are listed as it reaches a wall; the room is taken with the vehicle.
    if (_playerType == PlayerType::Zuandiji) {
        _drillPieces.reserve(kDrillPieceRoom);
        _drillFound.reserve(kDrillPieceRoom);
    }
    _audio = GetComponent<eng::AudioSource>();
    if (!_audio) _audio = GetComponentInChildren<eng::AudioSource>(true);
    _grassCutter = GetComponentInChildren<GrassFlatCutter>(true);
    _checkGuideTime = eng::Clock::Main().WallMicros();
    CheckTemplate();
    ProcessTriggerCoolDown(false);
}

void PlayerControl::OnDestroy() {
    DestroyBoatEffect();
    DestroyPlayerEffect();
}

// Nothing drives, weighs down or brakes a racer before StartRun or after StopRun.
void PlayerControl::FixedUpdate() {
    if (!Body() || !_isRun) return;
    ProcessRoadType();
    CheckNeedGuide();
}

// One physics step. On a change of road both hooks run before _curRoadType is replaced, so code
// they call still reads the old road there. Drive and gravity come next, then the checks for
// single shapes, and FixVelocity last, so that it also corrects a velocity those checks have set.
void PlayerControl::ProcessRoadType() {
    const RoadType roadType = GetInRoadType();
    if (roadType != _curRoadType) {
        ExitPrevRoad(_curRoadType, roadType);
        EnterCurRoad(roadType);
        _curRoadType = roadType;
    }
    if (!NoDriveRoad(roadType) || IsStandingOnWayDown(roadType)) {
        const SpeedPair pair = GetSpeedPair(roadType);
        RunFoward(pair.speed, pair.maxSpeed);
        if (roadType == RoadType::Pool) CalcBoatEffectPos();
    }
    AddGravity();
    CheckPlaneFly();
    ChekWingFly();
    ChekZuandiji();
    CheckRockClimb();
    FixVelocity();
}

// A speed under 0.1 means no drive on this terrain. A rolled-over racer is halted in every step,
// while a blocked one is merely not pushed. The push stops at the scaled cap: with a maximum of 10
// and a rate of 1.2 it is given only below 12.
void PlayerControl::RunFoward(float fowardSpeed, float fowardMaxSpeed) {
    if (fowardSpeed < 0.1f) return;
    auto* body = Body();
    if (!body) return;
    if (IsRollOver()) {
        body->SetVelocity(glm::vec3(0.0f));
        return;
    }
    if (_isBlock) return;
    if (body->Velocity().z < _speedRate * fowardMaxSpeed)
        body->AddForce(glm::vec3(0.0f, 0.0f, fowardSpeed), eng::ForceMode::Acceleration);
}

// The force uses the value reached in the step before; the walk towards the target follows it.
// From -9 to a target of -20 the walk takes 22 steps of 0.5. On a slope or a rock climb the value
// jumps to the target instead, and a pull within 0.1 of zero is not applied.
void PlayerControl::AddGravity() {
    const float maxGravity = GetMaxGravity();
    if (IsNeedFixCurGravity()) _curGravity = GetFixCurGravity(maxGravity);
    if (_curGravity > 0.1f || _curGravity < -0.1f)
        if (auto* body = Body()) body->AddForce(glm::vec3(0.0f, _curGravity, 0.0f), eng::ForceMode::Acceleration);
    // On ordinary ground the applied gravity walks to its target, so a racer leaving a
    // slope does not slam down.
    if (_curGravity > maxGravity)
        _curGravity -= 0.5f;
    else if (_curGravity < maxGravity)
        _curGravity += 0.5f;
}

// The slope pull is not zero exactly when this racer is on a slope that acts on it, so it serves
// as the test for one.
bool PlayerControl::IsNeedFixCurGravity() const {
    const float s = GetUpSteepGravity();
    return s < -0.1f || s > 0.1f || _isInRockClimb;
}

// A Wing gets half the target here: -9.8 becomes -4.9.
float PlayerControl::GetFixCurGravity(float maxGravity) const {
    return _playerType == PlayerType::Wing ? maxGravity * 0.5f : maxGravity;
}

// The terms are built to give way to one another. A block silences the plane, slope and
// ordinary-road terms and puts world gravity in their place; a slope road silences the
// ordinary-road term. Only the climb term can join the block term. A new term needs the same
// exclusions, or it is added on top.
float PlayerControl::GetMaxGravity() const {
    return GetPlaneUpGravity() + GetUpSteepGravity() + GetClimbGravity() + GetNormalRoadGravity() +
           GetBlockStateGravity();
}

// Below the ceiling the plane is pushed up, faster with a higher speed rate. Far above a Normal
// road it gets world gravity: with the road at 0 and _upHeight 5, that begins above 15.5. In
// between the target is 0 and it glides.
float PlayerControl::GetPlaneUpGravity() const {
    if (_playerType != PlayerType::Plane || _isBlock || _upSpeed < 0.01f || _upHeight < 0.01f) return 0.0f;
    if (CheckCanUp(_upHeight)) return _upSpeed * _speedRate;
    auto* road = CurRoadItem();
    if (road && road->roadType == RoadType::Normal &&
        Position().y > road->GetTransform().Position().y + _upHeight + 10.5f)
        return WorldGravityY();
    return 0.0f;
}

float PlayerControl::GetUpSteepGravity() const {
    if (_isBlock || _playerType == PlayerType::Plane || IsClimber() || !IsSlopeRoad(_curRoadType)) return 0.0f;
    return _playerType == PlayerType::Wing ? WorldGravityY() : -1.0f;
}

float PlayerControl::GetClimbGravity() const { return _isInRockClimb ? _climbSpeed : 0.0f; }

// A Wing divides world gravity by its parameter: -9.8 and 4 give -2.45. The 0.1 limit also keeps a
// parameter of zero out of the division; such a Wing takes the common value.
float PlayerControl::GetNormalRoadGravity() const {
    if (_isBlock || _isInRockClimb || _playerType == PlayerType::Plane || IsClimber() || IsSlopeRoad(_curRoadType))
        return 0.0f;
    if (_playerType == PlayerType::Wing && _wingGravityParam > 0.1f) return WorldGravityY() / _wingGravityParam;
    return EXTRA_ADD_GRAVITY;
}

float PlayerControl::GetBlockStateGravity() const { return _isBlock ? WorldGravityY() : 0.0f; }

// The ceiling is measured from the exit of the segment, not from the racer. With an exit at 2, no
// offset, a height of 3 and checkHeight 5 it lies at 10, so a racer at 9 may still rise. A
// negative height counts as 0.
bool PlayerControl::CheckCanUp(float checkHeight) const {
    if (_upSpeed < 0.01f || _upHeight < 0.01f) return false;
    auto* road = CurRoadItem();
    if (!road) return false;
    const eng::GameObject* next = road->NextStartPoint();
    // A segment without an exit point climbs from its own level.
    const float exitY = next ? next->GetTransform().Position().y : road->GetTransform().Position().y;
    return Position().y < GetCheckOffsetHeight(road) + exitY + static_cast<float>(std::max(road->CalcHeight(), 0)) +
                              checkHeight;
}

void PlayerControl::FixVelocity() {
    auto* body = Body();
    if (!body) return;
    glm::vec3 v = body->Velocity();
    // Takes 15% off a car's upward speed in each step, so a bump that throws it up at 2 leaves
    // 1.7. The sideways part is dropped, and v is renewed because the lines below build on it.
    if (_playerType == PlayerType::Car && _curRoadType == RoadType::Normal && v.y > 1.0f) {
        v = glm::vec3(0.0f, v.y * 0.85f, v.z);
        body->SetVelocity(v);
    }
    // A soft cap: with a maximum of 10, a speed of 12 drops to 11.4 and goes on shrinking by 5% a
    // step until it is no more than 10.5. This way, speed carried over from faster terrain fades
    // instead of breaking off.
    if (v.z > GetMaxSpeedByRoadType() + 0.5f) body->SetVelocity(glm::vec3(0.0f, v.y, v.z * 0.95f));
    BrakeRollBack(v);
}

void PlayerControl::BrakeRollBack(const glm::vec3& v) {
    // The ground is friction-free and nothing drives a stuck racer, so speed gained
    // bouncing off an obstacle or sliding down a slope would roll it back for ever. Off
    // the slopes a racer knocked backwards comes to rest within half a unit.
    if (v.z >= 0.0f || IsSlopeRoad(_curRoadType)) return;
    // Scaling alone would only come ever closer to zero, so a slow roll is set to zero outright.
    const float vz = v.z > -ROLL_BACK_REST_SPEED ? 0.0f : v.z * ROLL_BACK_DAMPING;
    if (auto* body = Body()) body->SetVelocity(glm::vec3(0.0f, v.y, vz));
}

void PlayerControl::StartRun(float velocityZ) {
    _isRun = true;
    // Gravity starts at the world's value and walks from there to the target of the road.
    _curGravity = WorldGravityY();
    // A start speed of 0.1 or less leaves the body's velocity as it is. A higher one replaces the
    // forward part, keeps the vertical one and clears the sideways one.
    if (auto* body = Body(); body && velocityZ > 0.1f)
        body->SetVelocity(glm::vec3(0.0f, body->Velocity().y, velocityZ));
    UpdateGuideInfo();
    // Called before the mute test, so that it runs with the sound off too.
    const bool canoeIdle = CheckPlayCanoeIdleAni();
    if (SoundTool::inst().IsMute()) return;
    // A canoe sitting idle on dry ground stays silent.
    if (_playerType == PlayerType::Canoe && canoeIdle) return;
    PlaySoundEffect("Sound/" + GetPlayerSoundName(_playerType), true);
}

// The engine's gravity was switched off in Awake and AddGravity runs only while _isRun is set, so
// a racer stopped in the air gets no pull from this class.
void PlayerControl::StopRun() {
    if (auto* body = Body()) body->SetVelocity(glm::vec3(0.0f));
    _isRun = false;
    StopPlaySound();
}

// Sets the rate anew from its base and does not add up: 0.2 followed by 0.3 leaves the base plus
// 0.3.
void PlayerControl::AddPlayerSpeedRate(float addSpeedRate) { _speedRate = INIT_SPEED_RATE + addSpeedRate; }

float PlayerControl::GetCurVelocityZ() const {
    auto* body = Body();
    return body ? body->Velocity().z : 0.0f;
}

// A place with no road under it counts as Normal, so a racer off the track is still driven and
// weighed down.
RoadType PlayerControl::GetInRoadType() const {
    auto* road = CurRoadItem();
    return road ? road->roadType : RoadType::Normal;
}

float PlayerControl::GetMaxSpeedByRoadType() const {
    // A flying Wing has its own maximum, whatever road lies below.
    if (IsWingFly()) return _wingMaxSpeed;
    return GetSpeedPair(_curRoadType).maxSpeed;
}

bool PlayerControl::IsRollOver() const {
    auto* body = Body();
    if (!body) return false;
    const float x = body->Rotation().x;
    return x > 0.9f || x < -0.9f;
}

bool PlayerControl::IsSlopeRoad(RoadType roadType) { return TerrainTable::Of(roadType).slope; }

bool PlayerControl::NoDriveRoad(RoadType roadType) { return TerrainTable::Of(roadType).noDrive; }

// The speed is taken without its sign, so a slow roll backwards counts as standing too. End is
// left out, so a racer at rest there is not driven on.
bool PlayerControl::IsStandingOnWayDown(RoadType roadType) const {
    // Racers roll down on the speed they arrive with. One held at the foot by the climb
    // ahead is pushed back off it by the first step; standing there, nothing would ever
    // move it again.
    return NoDriveRoad(roadType) && roadType != RoadType::End &&
           std::abs(GetCurVelocityZ()) < ROLL_BACK_REST_SPEED;
}

PlayerControl::SpeedPair PlayerControl::GetSpeedPair(RoadType roadType) const {
    using Drive = TerrainTable::Drive;
    switch (TerrainTable::Of(roadType).drive) {
    // Leaves the switch for the return below, which gives the plain forward pair.
    case Drive::Road: break;
    case Drive::Pool: return {_poolSpeed, _poolMaxSpeed};
    case Drive::SinglePlank: return {_singlePlankSpeed, _singlePlankMaxSpeed};
    case Drive::Elevator: return {_elevatorSpeed, _elevatorMaxSpeed};
    case Drive::SoftBridge: return {_softBridgeSpeed, _softBridgeMaxSpeed};
    case Drive::SnowField: return {_snowFieldSpeed, _snowFieldMaxSpeed};
    case Drive::DesertField: return {_desertFieldSpeed, _desertFieldMaxSpeed};
    case Drive::SwampField: return {_swampFieldSpeed, _swampFieldMaxSpeed};
    case Drive::RailWay: return {_railWaySpeed, _railWayMaxSpeed};
    case Drive::GrassLand: return {_grassLandSpeed, _grassLandMaxSpeed};
    }
    return {_fowardSpeed, _fowardMaxSpeed};
}

float PlayerControl::WorldGravityY() { return eng::PhysicsWorld::Main().Gravity().y; }

glm::vec3 PlayerControl::Position() const { return GetTransform().Position(); }

// Looks the segment up afresh from the current position at each call. The result is null without a
// race or a segment, and the callers here test for that.
RoadPrefabItem* PlayerControl::CurRoadItem() const {
    if (_roadQuery) return _roadQuery(Position());
    auto* game = GameControl::inst();
    return game ? game->GetCurRoadItem(Position()) : nullptr;
}

eng::Rigidbody* PlayerControl::Body() const { return _rigidBody.Get(); }

void PlayerControl::SetVelocity(const glm::vec3& velocity) {
    if (auto* body = Body()) body->SetVelocity(velocity);
}

// Halts the racer for the moment only: while it runs, the next step may drive it again.
void PlayerControl::StopPlayer() { SetVelocity(glm::vec3(0.0f)); }

// The block makes the halt last: RunFoward gives no push while it is set, and the gravity target
// turns to the world's.
void PlayerControl::StopAndBlock() {
    StopPlayer();
    _isBlock = true;
}
