#pragma once
// The race: the level being played, its track, the four racers, the camera that follows
// the player, and the race from waiting through running to the end. One per race scene,
// reached through inst().
//
// Split by concern: GameControl.cpp (set-up, race flow, camera, end), GameControl_Track.cpp
// (track builder and segment query), GameControl_Theme.cpp (sky box, hills),
// GameControl_Change.cpp (shape changes), GameControl_Ai.cpp (the opponents' decisions and
// the player's shape guide).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/progress/AiChangeData.h"
#include "game/progress/AiSpeedData.h"
#include "game/progress/GameTypes.h"
#include "game/progress/LevelData.h"
#include "game/progress/RandRoadData.h"
#include "game/race/PrefabInfo.h"
#include "game/race/RaceRecord.h"
#include "game/race/ShapeList.h"

namespace eng {
class MeshRenderer;
}
class BlockPrefabItem;
class PlayerControl;
class RoadPrefabItem;

class GameControl : public eng::Component {
public:
    static constexpr float OTHER_PLAYER_SVOLUME = 0.6f;
    static constexpr int AI_CHANGE_RATE = 100;
    static constexpr float WAIT_SHOW_FINISH_SECOND = 1.0f;
    static constexpr const char* MAIN_CAMERA_NAME = "Main Camera";
    // The camera's distance to the racer after the end, as a part of the race's.
    static constexpr float FINISH_CAMERA_CLOSER = 0.7f;
    // The player's speed cap after a lost race's end, as a part of a plain racer's.
    static constexpr float LOST_SPEED_RATE = 0.35f;

    // A road description that does not parse; ends the building of the track.
    struct RoadParseError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static GameControl* inst() { return _inst.Get(); }
    // Headless runs and tests play a fixed race; nothing means the local clock.
    static void SetSeedOverride(std::optional<uint32_t> seed);

    // For the level designers' tools: race this level row instead of the current level's,
    // and with these racers instead of the four on foot. Empty fields keep the game's own.
    struct RaceOverride {
        std::optional<LevelData> level;
        std::vector<std::pair<PlayerControlType, PlayerType>> racers;
        // A replay's race: what the set-up and the start drew then, instead of what the
        // model and the generator would give now.
        std::optional<RaceRecord> replay;
    };
    static void SetRaceOverride(std::optional<RaceOverride> race);
    // Both overrides back to none.
    static void ResetInstance();
    static bool IsReplaying() { return _raceOverride && _raceOverride->replay; }
    // Called with every race that reaches its result, except replays.
    static void SetRecordSink(std::function<void(const RaceRecord&)> sink);

    // Race flow.
    void InitGame();
    void StartGame();
    void ResetGame();
    GameProcessState GameState() const { return _gameState; }
    const LevelData* LevelDataOfRace() const { return _lvData ? &*_lvData : nullptr; }
    // Physics steps since the start; the clock of a replay.
    int RaceStep() const { return _raceStep; }
    // Frames since the wing tutorial froze the race; 0 when it does not.
    int FrozenFrames() const { return _frozenFrames; }
    // Physics steps since the set-up while the race waits for its start.
    int WaitSteps() const { return _waitSteps; }
    int64_t WaitWallMicros() const;
    // What this race took and did so far.
    const RaceRecord& Record() const { return _record; }

    glm::vec3 GetPlayerPos(PlayerControlType ctrlType) const;
    PlayerControl* GetPlayer(PlayerControlType ctrlType) const;
    const glm::vec3& EndRoadPos() const { return _endRoadPos; }
    void SetEndRoadPos(const glm::vec3& pos) { _endRoadPos = pos; }
    void SetAllPlayerSoundMute(bool isMute);
    void UpdateCurPlayerSpeedRate(PlayerType playerType);
    static void RestoreTimeScale();
    int GetOtherPlayerEndCnt() const;
    static std::string GetFinishSoundName(bool won) { return won ? "finish_v" : "finish_l"; }

    // Shape changes (GameControl_Change.cpp).
    void ChangePlayerToOther(PlayerControlType ctrlType, PlayerType playerType);
    void OnDestroyEventComplete(PlayerControlType ctrlType);
    glm::vec3 CalcChangePos(const PlayerControl* player) const;
    glm::vec3 CalcChangePosInPoolSteep(const PlayerControl* player) const;
    int GetNeedChangeRoadId(const PlayerControl* player) const;

    // Shape choice for the opponents and the player's guide (GameControl_Ai.cpp).
    // The shape that suits the ground ahead of the racer; with ignoreFirstRand a random
    // candidate other than the best. None without a level or racer, Player as the fallback.
    PlayerType GetNeedChangePlayerType(const PlayerControl* player, bool ignoreFirstRand) const;
    // Shapes that pass the segment lookAhead ahead of the racer, best first.
    std::vector<PlayerType> GetChangeTypeInRoad(const PlayerControl* player, float lookAhead) const;
    // The same, without a heap list: for the callers of every step.
    ShapeList ChangeTypesInRoad(const PlayerControl* player, float lookAhead) const;
    float GetAiCheckOffset(const PlayerControl* player) const;
    // The shapes for the water `water` ahead: the hulls of the water under the racer, if it is
    // over one, then those that wade.
    std::vector<PlayerType> GetPoolPlayerType(const PlayerControl* player, RoadType water) const;
    ShapeList PoolPlayerTypes(const PlayerControl* player, RoadType water) const;
    AiProcessState CalcAiProcessState(const PlayerControl* player) const;
    void ProcessAiChange(PlayerControlType ctrlType, PlayerControl* player);
    bool IsValidChangeType(const PlayerControl* player) const;
    void CalcWaitChangeRoadType(PlayerControl* player);
    void ChangeAiPlayerType(PlayerControl* player, PlayerType need, AiProcessState stage, bool isCoolDown,
                            bool ignorePlayer);
    bool IsChangeValidPlayerType(AiProcessState stage) const;
    // Whether an active block sits anywhere below the segment.
    bool HoldsBlock(const RoadPrefabItem* road) const;
    void ProcessChangeGuide(PlayerControl* player);

    // Track (GameControl_Track.cpp).
    bool InitRoad(const LevelData& lvData);
    void CreateRoadByLevelData(const LevelData& lvData);
    void CreateRoadByShapeRand(const LevelData& lvData);
    std::optional<RandRoadData> GetRandRoadInfo(PlayerType prevPlayerType) const;
    // The level's shapes in button order; empty when no race is set up.
    const std::vector<PlayerType>& GetAllPlayerTypeList() const { return _playerTypes; }
    std::vector<int> GetAllRandWeightList() const;
    // These throw RoadParseError for a descriptor whose numbers do not parse.
    static PrefabInfo ParsePrefabInfo(std::string_view descriptor);
    static int ParsePrefabRoadInfo(std::string_view descriptor);
    static int ParsePrefabCalcHeightInfo(std::string_view descriptor);
    static int ParsePrefabBlockInfo(std::string_view descriptor);
    RoadPrefabItem* CreateRoadItem(int roadId, const glm::vec3& pos);
    void CreateBlockItem(RoadPrefabItem* roadItem, int blockId);
    void CheckNormalRoadCollider(RoadPrefabItem* roadItem, const glm::vec3& startPos, const glm::vec3& endPos,
                                 bool isForce);
    static bool IsNeedCreateColliderRoad(RoadType roadType);
    static float GetCheckStartOffset(RoadType roadType);
    RoadPrefabItem* GetCurRoadItem(const glm::vec3& point) const;
    // The track from the end segment (first) back to the start segment (last).
    std::vector<RoadPrefabItem*> RoadItems() const;

    // Theme (GameControl_Theme.cpp).
    void ChangeSkyBox();
    void ChangeHillMaterial();

    std::vector<eng::Handle<eng::MeshRenderer>> lstHillRender;

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One segment's range along z, as the query tests it: (z + check-start offset, next z).
    struct RoadRange {
        float startZ = 0.0f;
        float endZ = 0.0f;
        // The furthest end of this range and those before it, the nearest start of this
        // and those after: both only grow along the track, so a query finds its few
        // candidates by binary search.
        float reachEnd = 0.0f;
        float reachStart = 0.0f;
        eng::Handle<RoadPrefabItem> item;
        std::vector<RoadRange> nested;
        bool Holds(float z) const { return startZ < z && z < endZ; }
    };
    // Where the chaining of segments stands between descriptors.
    struct ChainState {
        glm::vec3 nextPos{0.0f};
        glm::vec3 startColliderPos{0.0f};
        RoadType prevRoadType = RoadType::Normal;
        bool isHeightChange = false;
        int roadIndex = 1;
    };

    bool Refind(const RoadPrefabItem* road) const;
    PlayerType WaitForGround(const PlayerControl* player, PlayerType need,
                             const std::vector<PlayerType>& offered) const;
    // False (logged once, naming the level) for a playerInfo that is empty, unreadable or
    // names no vehicle shape.
    bool InitPlayerTypeList(const LevelData& lvData);
    void InitAllAiSpeed();
    void InitAiSpeed(PlayerControlType ctrlType);
    void InitAllPlayer();
    void InitPlayer(PlayerControlType ctrlType, PlayerType playerType);
    PlayerControl* CreatePlayer(PlayerControlType ctrlType, PlayerType playerType, const glm::vec3& pos);
    glm::vec3 GetPlayerInitPos(PlayerControlType ctrlType) const;
    void MoveCameraFollowPlayer();
    void CheckAiPlayerRoadPath();
    void CheckGameIsEnd();
    void ProcessOtherPlayerStop();
    void ProcessNormalPlayerStop();
    void ShowLoss(PlayerControl& player);
    void OnDelayShowFinish();
    void DestroyRoad();
    void DestroyPlayer();
    void ResetCameraPos();
    static uint32_t LocalTimeSeed();
    bool IsRandTrack(const LevelData& lvData) const;
    bool IsWingTutorialAhead() const;
    void RecordSetUp();
    void RecordEnd();

    bool CreateRoadStart(ChainState& state);
    void ChainRoads(const std::vector<PrefabInfo>& infos, ChainState& state);
    void CreateRoadEnd(ChainState& state);
    static std::vector<PrefabInfo> ParseRoadInfo(const std::string& roadInfo);
    void BuildRoadRanges();
    static RoadRange MakeRange(RoadPrefabItem* item);

    static eng::Handle<GameControl> _inst;
    static std::optional<uint32_t> _seedOverride;
    static std::optional<RaceOverride> _raceOverride;
    static std::function<void(const RaceRecord&)> _recordSink;

    eng::Handle<eng::GameObject> _cameraMain;
    // Null before the first set-up and after DestroyPlayer; a null value is a racer whose
    // vehicle is being replaced or could not be made.
    std::optional<std::map<PlayerControlType, eng::Handle<PlayerControl>>> _dictPlayerObj;
    std::map<PlayerControlType, bool> _dictPlayerChangeStatus;
    glm::vec3 _disNormalCamera{0.0f};
    glm::vec3 _cameraInitPos{0.0f};
    std::optional<std::vector<eng::Handle<RoadPrefabItem>>> _lstRoadItem;
    std::vector<RoadRange> _lstRoadRange; // from the start segment to the end one
    // Each segment's block, found once: the hierarchy walk is the costliest part of the
    // shape choice. Blocks are only placed while the track is built.
    // Nothing: not looked at yet. The entries are made with the track, so that a segment's
    // first look during the race allocates nothing.
    mutable std::map<const RoadPrefabItem*, std::optional<eng::Handle<BlockPrefabItem>>> _dictRoadBlock;
    glm::vec3 _endRoadPos{0.0f};
    GameProcessState _gameState = GameProcessState::WaitStart;
    std::optional<LevelData> _lvData;
    std::vector<PlayerType> _playerTypes; // the level's playerInfo, read at set-up
    std::optional<AiChangeData> _aiChangeData;
    std::map<PlayerControlType, AiSpeedData> _dictAiSpeed;
    uint32_t _finishTimerId = 0;
    int _raceStep = 0;
    int _frozenFrames = 0;
    int _waitSteps = 0;
    int64_t _setUpWallMicros = 0;
    // A replay's own wing tutorial: the model's flag is the player's, not the replay's.
    bool _replayWingTutorial = false;
    double _raceBeginTime = 0.0;
    RaceRecord _record;
};
