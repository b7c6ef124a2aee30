#pragma once
// The controller of one racer's vehicle. Each shape has its own template carrying one
// PlayerControl whose tuning fields make the shape fast on some terrains and stalled on
// others. A shape never changes on an instance: a change replaces the whole vehicle.
//
// Motion lives in PlayerControl.cpp, terrain handlers and checks in
// PlayerControl_Terrain.cpp, shape bookkeeping, skins, sounds and effects in
// PlayerControl_Shape.cpp. Fields are described in docs/vehicles.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/progress/GameTypes.h"
#include "game/vehicles/PlayerSkinItem.h"

namespace eng {
class AudioSource;
class BoxCollider;
class GameObject;
class Rigidbody;
class Template;
} // namespace eng
class BlockEffectItem;
class BlockPrefabItem;
class GrassFlatCutter;
class RoadPrefabItem;

class PlayerControl : public eng::Component {
public:
    static constexpr float EXTRA_ADD_GRAVITY = -29.0f;
    static constexpr float INIT_SPEED_RATE = 1.0f;
    // Off the slopes a racer rolling backwards keeps this share of its speed each physics
    // step, and stops below the rest speed.
    static constexpr float ROLL_BACK_DAMPING = 0.85f;
    static constexpr float ROLL_BACK_REST_SPEED = 0.1f;
    static constexpr size_t kDrillPieceRoom = 64;

    static void RegisterType();

    // Where the racers find the segment under a point. Null (the default) asks the race's
    // GameControl; tests and tools that lay a track by hand give their own lookup.
    using RoadQuery = std::function<RoadPrefabItem*(const glm::vec3& point)>;
    static void SetRoadQuery(RoadQuery query);

    // The physics step; public so that a test can run exactly one.
    void FixedUpdate() override;

    // Motion.
    void StartRun(float velocityZ);
    void StopRun();
    void AddPlayerSpeedRate(float addSpeedRate);
    float GetCurVelocityZ() const;
    RoadType GetInRoadType() const;
    float GetMaxSpeedByRoadType() const;
    bool IsRollOver() const;
    PlayerType GetPlayerType() const { return _playerType; }

    // Terrain and race end.
    bool IsGameEnd() const;
    bool IsGameEndInTrap() const;
    bool IsGameWinEnd() const { return _isGameWin; }
    bool IsDropTrap() const { return _curRoadType == RoadType::Trap; }
    bool IsWingFly() const;

    // Shape change bookkeeping.
    PlayerType ChangePlayerType() const { return _changePlayerType; }
    PlayerType WaitChangePlayerType() const { return _waitChangePlayerType; }
    PlayerType ChangeGuidePlayerType() const { return _changeGuidePlayerType; }
    void SetChangeGuidePlayerType(PlayerType type) { _changeGuidePlayerType = type; }
    void SetWaitChangePlayerType(PlayerType playerType, bool isCoolDown);
    void ClearWaitChangePlayerType() { _waitChangePlayerType = PlayerType::None; }
    void ProcessTriggerCoolDown(bool isCoolDown);
    bool IsTriggerCoolDown() const;
    void ChangeToOtherType(PlayerType changePlayerType);
    bool IsNeedChangeGuideNoMove() const;

    // Skins, sounds and effects.
    void CreatePlayerMaterial(PlayerControlType ctrlType, ShapeSkinType skinId);
    void StartClimbAni();
    void StopClimbAni();
    void SetSoundMute(bool isMute);
    void ChangeSoundVolume(float volume);
    void PlaySoundEffect(const std::string& path, bool loop);
    void PausePlaySound();
    void ResumePlaySound();
    void StopPlaySound();
    static std::string GetPlayerSoundName(PlayerType playerType);
    void ShowWinEffect(std::shared_ptr<eng::Template> effect);
    void ShowBlockDestroyEffect(std::shared_ptr<eng::Template> effect, const glm::vec3& position);
    void MovePlayerShowUp(float upOffset);

    // Read access for the race, the tools and the tests.
    PlayerControlType CtrlType() const { return _ctrlType; }
    RoadType CurRoadType() const { return _curRoadType; }
    float CurGravity() const { return _curGravity; }
    float SpeedRate() const { return _speedRate; }
    float CurTriggerCool() const { return _curTriggerCool; }
    bool IsRun() const { return _isRun; }
    bool IsBlock() const { return _isBlock; }
    bool IsInRockClimb() const { return _isInRockClimb; }
    PlayerSkinItem* CurSkinItem() const { return _curSkinItem.Get(); }
    eng::GameObject* BoatEffect() const { return _boatEffect.Get(); }
    size_t EffectCount() const { return _effectList.size(); }

    // Whether arriving on `roadType` on the ground stops a racer of `shape` (stairs, ramps,
    // planks, the escalator): also a new vehicle put down there is stopped as it appears.
    // The terrain table says which; the entry handlers ask here.
    static bool IsStoppedOnEntry(PlayerType shape, RoadType roadType);

    // The gravity parts, each on its own so the tuning can be checked.
    float GetMaxGravity() const;
    float GetPlaneUpGravity() const;
    float GetUpSteepGravity() const;
    float GetClimbGravity() const;
    float GetNormalRoadGravity() const;
    float GetBlockStateGravity() const;
    bool CheckCanUp(float checkHeight) const;

    // Skin variants in ShapeSkinType order: 0 the normal look, 1 and 2 the earnable skins.
    std::vector<eng::Handle<PlayerSkinItem>> lstSkinItem;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct SpeedPair {
        float speed;
        float maxSpeed;
    };
    static bool IsSlopeRoad(RoadType roadType);
    static bool NoDriveRoad(RoadType roadType);
    bool IsStandingOnWayDown(RoadType roadType) const;
    SpeedPair GetSpeedPair(RoadType roadType) const;
    bool IsClimber() const { return _upSpeed > 0.01f && _upHeight > 0.01f; }
    static float WorldGravityY();
    glm::vec3 Position() const;
    RoadPrefabItem* CurRoadItem() const;
    eng::Rigidbody* Body() const;
    void SetVelocity(const glm::vec3& velocity);
    void StopPlayer();
    void StopAndBlock();

    // PlayerControl.cpp
    void ProcessRoadType();
    void RunFoward(float fowardSpeed, float fowardMaxSpeed);
    void AddGravity();
    bool IsNeedFixCurGravity() const;
    float GetFixCurGravity(float maxGravity) const;
    void FixVelocity();
    void BrakeRollBack(const glm::vec3& v);

    // PlayerControl_Terrain.cpp
    void ExitPrevRoad(RoadType roadType, RoadType nextRoadType);
    void EnterCurRoad(RoadType roadType);
    void ProcessEnterPool();
    void ProcessExitPool(RoadType nextRoadType);
    void ProcessEnterUpStairs();
    void ProcessWingEnterUpStairs();
    void ProcessExitUpStairs();
    void ProcessEnterUpSteep();
    void ProcessEnterEnd();
    void ProcessEnterSinglePlank();
    void ProcessWingEnterSinglePlank();
    void ProcessEnterSoftBridge();
    void StopOnPlank(RoadType roadType);
    void ProcessEnterElevator();
    void ProcessExitElevator();
    void ProcessEnterTrap();
    void ProcessEnterRockClimb();
    void ProcessEnterSwampField();
    void ProcessExitSwampField(RoadType nextRoadType);
    void ProcessHullLeavesWater(RoadType nextRoadType);
    void ProcessEnterGrassLand();
    void ProcessExitGrassLand();
    void SetGrassLandRoad();
    void ClearGrassLandRoad();
    void CheckPlaneFly();
    void ChekWingFly();
    void ChekZuandiji();
    // The block on the road and its pieces, kept from the last step while they stand.
    BlockPrefabItem* DrillBlockOf(RoadPrefabItem* road);
    void CheckRockClimb();
    static float GetCheckOffsetHeight(const RoadPrefabItem* roadItem);
    static float CalcBlockHeight(const RoadPrefabItem* roadItem);

    // PlayerControl_Shape.cpp
    void UpdateGuideInfo();
    void CheckNeedGuide();
    bool CheckPlayCanoeIdleAni();
    void CeateBoatEffect();
    void ShowBoatEffect(const std::string& path, const glm::vec3& position);
    void CalcBoatEffectPos();
    void DestroyBoatEffect();
    void DestroyPlayerEffect();
    void CheckTemplate();

    // Template values: drive and cap per terrain class, then the shape abilities.
    float _fowardSpeed = 10.0f;
    float _fowardMaxSpeed = 10.0f;
    float _poolSpeed = 0.0f;
    float _poolMaxSpeed = 0.0f;
    float _singlePlankSpeed = 0.0f;
    float _singlePlankMaxSpeed = 0.0f;
    float _elevatorSpeed = 0.0f;
    float _elevatorMaxSpeed = 0.0f;
    float _softBridgeSpeed = 0.0f;
    float _softBridgeMaxSpeed = 0.0f;
    float _snowFieldSpeed = 0.0f;
    float _snowFieldMaxSpeed = 0.0f;
    float _desertFieldSpeed = 0.0f;
    float _desertFieldMaxSpeed = 0.0f;
    float _swampFieldSpeed = 0.0f;
    float _swampFieldMaxSpeed = 0.0f;
    float _railWaySpeed = 0.0f;
    float _railWayMaxSpeed = 0.0f;
    float _grassLandSpeed = 0.0f;
    float _grassLandMaxSpeed = 0.0f;
    float _wingSpeed = 0.0f;
    float _wingMaxSpeed = 0.0f;
    float _upSpeed = 0.0f;
    float _upHeight = 0.0f;
    float _wingGravityParam = 0.0f;
    float _climbSpeed = 0.0f;

    static RoadQuery _roadQuery;

    eng::Handle<eng::Rigidbody> _rigidBody;
    eng::Handle<eng::BoxCollider> _collider;
    eng::Handle<eng::AudioSource> _audio;
    eng::Handle<GrassFlatCutter> _grassCutter;
    bool _isRun = false;
    bool _isBlock = false;
    bool _isGameWin = false;
    bool _isInRockClimb = false;
    RoadType _curRoadType = RoadType::Normal;
    float _curGravity = 0.0f;
    float _speedRate = INIT_SPEED_RATE;
    PlayerControlType _ctrlType = PlayerControlType::Normal;
    PlayerType _playerType = PlayerType::None;

    PlayerType _changePlayerType = PlayerType::None;
    PlayerType _waitChangePlayerType = PlayerType::None;
    PlayerType _changeGuidePlayerType = PlayerType::None;
    int64_t _triggerCoolDown = 0; // wall-clock micros
    float _curTriggerCool = 1.0f;
    int64_t _checkGuideTime = 0; // wall-clock micros
    float _checkGuideZPos = 0.0f;

    eng::Handle<PlayerSkinItem> _curSkinItem;
    eng::Handle<eng::GameObject> _boatEffect;
    std::vector<eng::Handle<eng::GameObject>> _effectList;
    // Looked up once per block, not every step the drill spends at it: a block keeps its pieces.
    eng::Handle<RoadPrefabItem> _drillRoad;
    eng::Handle<BlockPrefabItem> _drillBlock;
    std::vector<eng::Handle<BlockEffectItem>> _drillPieces;
    std::vector<BlockEffectItem*> _drillFound; // the search's list, kept for its storage
};
