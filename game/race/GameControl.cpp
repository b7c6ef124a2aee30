/*
 * Runs one race from set-up to result. InitGame copies the level's data, builds the track and
 * places the racers; StartGame seeds the generator and sets them off; FixedUpdate then counts
 * steps, moves the camera, handles shape changes and watches for the finish. The finish is
 * announced at once and its result shown after a delay. _gameState goes from WaitStart to Start to
 * End, and ResetGame tears all down and begins again. Alongside, _record gathers what a replay
 * needs, and a replay set through SetRaceOverride supplies those values in place of live ones.
 */
#include "game/race/GameControl.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/SoundTool.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GamePlayMonitor.h"
#include "game/race/RaceEvents.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

eng::Handle<GameControl> GameControl::_inst;
// These three are static, so they can be set before a GameControl exists and they outlast
// ResetGame.
std::optional<uint32_t> GameControl::_seedOverride;
std::optional<GameControl::RaceOverride> GameControl::_raceOverride;
std::function<void(const RaceRecord&)> GameControl::_recordSink;

void GameControl::Start() {
    _inst = this;
    _cameraMain = eng::SceneManager::Main().FindRoot(MAIN_CAMERA_NAME);
    // Taken before anything moves the camera; ResetCameraPos returns to it.
    if (auto* cam = _cameraMain.Get()) _cameraInitPos = cam->GetTransform().Position();
    InitGame();
}

void GameControl::OnDestroy() {
    // A finish timer still pending must not outlive the object.
    if (_finishTimerId) TimeManager::Remove(_finishTimerId);
    _finishTimerId = 0;
}

// The order matters: opponents' bonuses are drawn, RecordSetUp notes or replaces them and the
// generator's state, and only then is the track built. An early return leaves _dictPlayerObj
// unset, and StartGame then does nothing.
void GameControl::InitGame() {
    _gameState = GameProcessState::WaitStart;
    _waitSteps = 0;
    _setUpWallMicros = eng::Clock::Main().WallMicros();
    _playerTypes.clear();
    auto& model = KorvelModel::inst();
    const LevelData* lv = model.GetCurLevelData();
    // A copy, so the race keeps its level data if the model moves on to another level.
    _lvData = lv ? std::optional<LevelData>(*lv) : std::nullopt;
    if (_raceOverride && _raceOverride->level) _lvData = _raceOverride->level;
    // A replay uses the opponents' data of the level it was recorded on, not of the current one.
    const AiChangeData* ai = IsReplaying() ? model.GetAiChangeData(_raceOverride->replay->level) : model.GetAiChangeData();
    _aiChangeData = ai ? std::optional<AiChangeData>(*ai) : std::nullopt;
    InitAllAiSpeed();
    RecordSetUp();
    if (!_lvData) {
        eng::Log::Error("@GameControl->InitGame no level data for level " + std::to_string(model.GetLevel()) +
                        "; the race is not set up");
        return;
    }
    if (!InitPlayerTypeList(*_lvData)) return;
    ChangeSkyBox();
    ChangeHillMaterial();
    if (!InitRoad(*_lvData)) return;
    InitAllPlayer();
}

void GameControl::RecordSetUp() {
    const RaceRecord* replay = _raceOverride && _raceOverride->replay ? &*_raceOverride->replay : nullptr;
    // Writes the replay's values over the fresh ones first, so the record filled below describes
    // the race actually run.
    if (replay) {
        // The draws were made; the replay's values and generator take their place.
        for (auto [ctrl, bonus] : replay->aiSpeeds) _dictAiSpeed[ctrl].incSpeedVal = bonus;
        eng::Random::SetState(replay->trackRandom);
    }
    _record = RaceRecord{};
    _record.level = replay ? replay->level : KorvelModel::inst().GetLevel();
    _record.randTrack = _lvData && IsRandTrack(*_lvData);
    // Read after a replay has restored its own state, and before InitRoad, so that a replay can
    // start track building from the same point.
    _record.trackRandom = eng::Random::GetState();
    for (auto& [ctrl, row] : _dictAiSpeed) _record.aiSpeeds[ctrl] = row.incSpeedVal;
}

// randCnt is tested first, so a level without random groups is never a random track, whatever a
// replay says. Beyond that a replay gives its recorded answer, as the model's may have changed
// since.
bool GameControl::IsRandTrack(const LevelData& lvData) const {
    if (lvData.randCnt <= 0) return false;
    if (_raceOverride && _raceOverride->replay) return _raceOverride->replay->randTrack;
    return KorvelModel::inst().IsRandLevel();
}

void GameControl::InitAllAiSpeed() {
    _dictAiSpeed.clear();
    for (auto ctrl : {PlayerControlType::Ai_1, PlayerControlType::Ai_2, PlayerControlType::Ai_3})
        InitAiSpeed(ctrl);
}

void GameControl::InitAiSpeed(PlayerControlType ctrlType) {
    // Asked once per opponent, so each may get a different row. Without a row the opponent has no
    // entry and CreatePlayer adds no bonus.
    if (const AiSpeedData* row = KorvelModel::inst().GetAiSpeedData()) _dictAiSpeed[ctrlType] = *row;
}

void GameControl::InitAllPlayer() {
    // An existing map, even an empty one, marks the race as set up; StartGame, GetPlayer and the
    // loops over racers test for it.
    _dictPlayerObj.emplace();
    _dictPlayerChangeStatus.clear();
    if (_raceOverride && !_raceOverride->racers.empty()) {
        for (auto [ctrl, shape] : _raceOverride->racers) InitPlayer(ctrl, shape);
        return;
    }
    for (auto ctrl : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                      PlayerControlType::Ai_3})
        InitPlayer(ctrl, PlayerType::Player);
}

void GameControl::InitPlayer(PlayerControlType ctrlType, PlayerType playerType) {
    PlayerControl* player = CreatePlayer(ctrlType, playerType, GetPlayerInitPos(ctrlType));
    if (!player) return;
    if (ctrlType != PlayerControlType::Normal) {
        player->ChangeSoundVolume(OTHER_PLAYER_SVOLUME);
    } else if (auto* cam = _cameraMain.Get()) {
        // The follow offset is measured once, from the racer's start. The camera must therefore
        // stand at its initial position here, which is why ResetGame puts it back before InitGame.
        _disNormalCamera = cam->GetTransform().Position() - player->GetTransform().Position();
    }
}

// Counts from Normal, so Normal and the three opponents must stay consecutive in the enumeration,
// and their start markers must be children 0 to 3 of this object in that order.
glm::vec3 GameControl::GetPlayerInitPos(PlayerControlType ctrlType) const {
    const int index = static_cast<int>(ctrlType) - static_cast<int>(PlayerControlType::Normal);
    if (index < 0 || index > 3) return glm::vec3(0.0f);
    eng::GameObject* marker = GetGameObject()->Child(static_cast<size_t>(index));
    return marker ? marker->GetTransform().Position() : glm::vec3(0.0f);
}

// Makes a racer, gives it its look and speed bonus and enters it under ctrlType. Null means no
// template, a failed instantiation or a template without PlayerControl.
PlayerControl* GameControl::CreatePlayer(PlayerControlType ctrlType, PlayerType playerType, const glm::vec3& pos) {
    auto* assets = AssetPrefabsManager::inst();
    auto tpl = assets ? assets->GetPlayerPrefab(playerType) : nullptr;
    if (!tpl) return nullptr;
    eng::GameObject* obj = eng::Instantiate(*tpl, pos, eng::Transform::Identity(), GetGameObject());
    if (!obj) return nullptr;
    auto* player = obj->GetComponent<PlayerControl>();
    if (!player) {
        eng::Log::Error("@GameControl->CreatePlayer template \"" + tpl->Path() +
                        "\" has no PlayerControl on its root; racer not created");
        eng::Destroy(obj);
        return nullptr;
    }
    auto& model = KorvelModel::inst();
    if (ctrlType == PlayerControlType::Normal) {
        player->CreatePlayerMaterial(ctrlType, model.GetShapeSkinType(playerType));
        float rate = model.GetPlayerSpeedRate(playerType);
        // A replay takes the recorded bonus, 0 for a shape it does not list, so upgrades bought
        // since do not change the result.
        if (_raceOverride && _raceOverride->replay) {
            const auto& rates = _raceOverride->replay->speedRates;
            auto it = rates.find(playerType);
            rate = it == rates.end() ? 0.0f : it->second;
        }
        player->AddPlayerSpeedRate(rate);
    } else {
        player->CreatePlayerMaterial(ctrlType, ShapeSkinType::Normal);
        auto it = _dictAiSpeed.find(ctrlType);
        if (it != _dictAiSpeed.end()) player->AddPlayerSpeedRate(it->second.incSpeedVal);
    }
    // Replaces any earlier handle for ctrlType; the racer it pointed to is not destroyed here.
    if (_dictPlayerObj) (*_dictPlayerObj)[ctrlType] = player;
    return player;
}

PlayerControl* GameControl::GetPlayer(PlayerControlType ctrlType) const {
    if (!_dictPlayerObj) return nullptr;
    auto it = _dictPlayerObj->find(ctrlType);
    return it == _dictPlayerObj->end() ? nullptr : it->second.Get();
}

void GameControl::SetSeedOverride(std::optional<uint32_t> seed) {
    // Each of the three setters registers the reset, so a value set here is cleared along with the
    // other process state.
    eng::ProcessReset::Register(&GameControl::ResetInstance);
    _seedOverride = seed;
}

void GameControl::SetRaceOverride(std::optional<RaceOverride> race) {
    eng::ProcessReset::Register(&GameControl::ResetInstance);
    _raceOverride = std::move(race);
}

void GameControl::SetRecordSink(std::function<void(const RaceRecord&)> sink) {
    eng::ProcessReset::Register(&GameControl::ResetInstance);
    _recordSink = std::move(sink);
}

void GameControl::ResetInstance() {
    _seedOverride.reset();
    _raceOverride.reset();
    _recordSink = nullptr;
}

// Local wall time in ticks of 100 ns, cut to its low 32 bits. Starts one microsecond apart differ
// by 10, and the value comes round again after 2^32 ticks, about 429 seconds.
uint32_t GameControl::LocalTimeSeed() {
    const int64_t micros = eng::Clock::Main().WallMicros();
    std::time_t secs = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is in seconds, so it is scaled to microseconds before the sum becomes ticks: an
    // offset of 3600 adds 3,600,000,000 microseconds.
    const int64_t ticks = (micros + static_cast<int64_t>(local.tm_gmtoff) * 1000000) * 10;
    return static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xffffffffu);
}

void GameControl::StartGame() {
    // Refuses a race that was not set up and a second start of a running one.
    if (!_dictPlayerObj || _gameState == GameProcessState::Start) return;
    const RaceRecord* replay = _raceOverride && _raceOverride->replay ? &*_raceOverride->replay : nullptr;
    // A replay's seed comes first, then the override, then the clock.
    const uint32_t seed = replay ? replay->seed : _seedOverride ? *_seedOverride : LocalTimeSeed();
    // The run gets its own seed, apart from the generator state noted for the track. This must
    // come before StartRun, so that draws made in the run follow from the recorded seed.
    eng::Random::InitState(seed);
    _gameState = GameProcessState::Start;
    _raceStep = 0;
    _frozenFrames = 0;
    _record.wingTutorial = replay ? replay->wingTutorial : !KorvelModel::inst().HasGuideWing();
    _replayWingTutorial = _record.wingTutorial;
    _raceBeginTime = eng::Clock::Main().Time();
    _record.seed = seed;
    _record.waitSteps = _waitSteps;
    _record.waitWallMicros = WaitWallMicros();
    if (eng::FrameLoop* loop = eng::FrameLoop::Current()) {
        // Puts the loop at the recorded fraction of a step, so that fixed steps fall against
        // frames as they did in the recorded race.
        if (replay) loop->SetStepAccumulator(replay->stepPhase);
        _record.stepPhase = loop->StepAccumulator();
    }
    _record.changes.clear();
    _record.speedRates.clear();
    // Every shape the racer could take, with the bonus it got.
    std::vector<PlayerType> shapes = _playerTypes;
    // Player is added because InitAllPlayer starts racers in that shape, whether or not the level
    // lists it.
    shapes.push_back(PlayerType::Player);
    for (PlayerType shape : shapes)
        _record.speedRates[shape] = replay ? (replay->speedRates.contains(shape) ? replay->speedRates.at(shape) : 0.0f)
                                           : KorvelModel::inst().GetPlayerSpeedRate(shape);
    // Last, when the seed, state and record are all in place.
    for (auto& [ctrl, handle] : *_dictPlayerObj)
        if (auto* player = handle.Get()) player->StartRun(0.0f);
}

void GameControl::FixedUpdate() {
    // Counted before the end check, so the step in which the player finishes is part of the
    // recorded total.
    if (_gameState == GameProcessState::Start) ++_raceStep;
    else if (_gameState == GameProcessState::WaitStart) ++_waitSteps;
    MoveCameraFollowPlayer();
    CheckAiPlayerRoadPath();
    CheckGameIsEnd();
}

void GameControl::Update() {
    // Only a full stop counts; slowed time does not.
    if (_gameState == GameProcessState::Start && eng::Clock::Main().timeScale() == 0.0f) ++_frozenFrames;
}

int64_t GameControl::WaitWallMicros() const { return eng::Clock::Main().WallMicros() - _setUpWallMicros; }

// During a replay the answer is the flag kept at StartGame, not the present progress.
bool GameControl::IsWingTutorialAhead() const {
    return IsReplaying() ? _replayWingTutorial : !KorvelModel::inst().HasGuideWing();
}

void GameControl::MoveCameraFollowPlayer() {
    auto* cam = _cameraMain.Get();
    PlayerControl* player = GetPlayer(PlayerControlType::Normal);
    if (!cam || !player) return;
    const glm::vec3 camPos = cam->GetTransform().Position();
    const glm::vec3 playerPos = player->GetTransform().Position();
    // At the end the camera stays on the racer and closes in on it, rather than stopping
    // where scenery can stand in front. Nothing of the race reads the camera.
    const glm::vec3 offset = _gameState == GameProcessState::End ? _disNormalCamera * FINISH_CAMERA_CLOSER : _disNormalCamera;
    // x stays the camera's own, so sideways movement of the racer is not followed.
    glm::vec3 target(camPos.x, playerPos.y + offset.y, playerPos.z + offset.z);
    // The camera does not follow a fall into a trap.
    if (player->IsDropTrap()) target.y = camPos.y;
    // Covers a fixed share of the remaining gap per step: with a step of 0.02 s, t would be 0.2.
    // The cap at 1 keeps a long step from overshooting.
    const float t = std::min(10.0f * eng::Clock::kFixedDeltaTime, 1.0f);
    cam->GetTransform().SetPosition(camPos + (target - camPos) * t);
}

void GameControl::CheckAiPlayerRoadPath() {
    if (_gameState != GameProcessState::Start || !_dictPlayerObj) return;
    for (auto& [ctrl, handle] : *_dictPlayerObj) {
        PlayerControl* player = handle.Get();
        if (!player) continue;
        // The player only gets guidance on changing shape; opponents have the change carried out
        // for them.
        if (ctrl == PlayerControlType::Normal)
            ProcessChangeGuide(player);
        else
            ProcessAiChange(ctrl, player);
    }
}

void GameControl::CheckGameIsEnd() {
    if (_gameState != GameProcessState::Start) return;
    PlayerControl* player = GetPlayer(PlayerControlType::Normal);
    if (!player || !player->IsGameEnd()) return;
    // Opponents stop before anything is counted. OnDelayShowFinish counts finishers again after
    // the delay, so one still running could otherwise change the rank.
    ProcessOtherPlayerStop();
    // Leaving Start makes this run once per race, as the guard at the top refuses every later
    // step.
    _gameState = GameProcessState::End;
    RecordEnd();
    Message::Send(MsgType::PLAYER_IN_END);
    // The callback holds a handle, not `this`, so it can tell when the object is gone by the time
    // the timer fires.
    eng::Handle<GameControl> self = this;
    _finishTimerId = TimeManager::Add(
        WAIT_SHOW_FINISH_SECOND,
        [self] {
            if (auto* gc = self.Get()) gc->OnDelayShowFinish();
        },
        false, this);
    auto* assets = AssetPrefabsManager::inst();
    if (GetOtherPlayerEndCnt() == 0)
        player->ShowWinEffect(assets ? assets->WinPrefab() : nullptr);
    else
        ShowLoss(*player);
}

void GameControl::ShowLoss(PlayerControl& player) {
    // A loss reads in the 3D view as a win does: the winner celebrates as the player would
    // have, and the player's racer slows. The rank stands already; only the last second's
    // drive changes.
    PlayerControl* winner = nullptr;
    // Of the opponents that have finished, the one farthest along z is taken as winner. There may
    // be none, as when the player fell into a trap early, and then nobody celebrates.
    for (auto& [ctrl, handle] : *_dictPlayerObj)
        if (auto* ai = handle.Get(); ai && ctrl != PlayerControlType::Normal && ai->IsGameWinEnd())
            if (!winner || ai->GetTransform().Position().z > winner->GetTransform().Position().z) winner = ai;
    auto* assets = AssetPrefabsManager::inst();
    if (winner) winner->ShowWinEffect(assets ? assets->WinPrefab() : nullptr);
    if (!player.IsDropTrap()) player.AddPlayerSpeedRate(LOST_SPEED_RATE - PlayerControl::INIT_SPEED_RATE);
}

void GameControl::ProcessOtherPlayerStop() {
    if (!_dictPlayerObj) return;
    for (auto& [ctrl, handle] : *_dictPlayerObj)
        if (ctrl != PlayerControlType::Normal)
            if (auto* player = handle.Get()) player->StopRun();
}

void GameControl::ProcessNormalPlayerStop() {
    if (auto* player = GetPlayer(PlayerControlType::Normal)) player->StopRun();
}

int GameControl::GetOtherPlayerEndCnt() const {
    PlayerControl* player = GetPlayer(PlayerControlType::Normal);
    // A race that ended in a trap ranks after everyone.
    if (!player || !player->IsGameWinEnd()) return 4;
    int count = 0;
    // The map exists here, since GetPlayer returned a racer from it.
    for (auto& [ctrl, handle] : *_dictPlayerObj)
        if (ctrl != PlayerControlType::Normal)
            if (auto* ai = handle.Get(); ai && ai->IsGameWinEnd()) ++count;
    return count;
}

void GameControl::OnDelayShowFinish() {
    // The timer has fired, so ResetGame and OnDestroy have nothing left to remove.
    _finishTimerId = 0;
    const int count = GetOtherPlayerEndCnt();
    ProcessNormalPlayerStop();
    GamePlayMonitor::FinishGame(count + 1);
    const bool won = count == 0;
    eng::Log::Info(std::string("@GameControl->OnDelayShowFinish rank ") + std::to_string(count + 1) +
                   (won ? ", won" : ", lost"));
    // Only rank and outcome are written again; steps, seconds and positions stay as RecordEnd took
    // them at the finish.
    _record.rank = count + 1;
    _record.won = won;
    // A replay is not handed on, so watching a race does not record it a second time.
    if (_recordSink && !IsReplaying()) _recordSink(_record);
    Message::Send(RaceEvent::SHOW_FINISH, won);
    SoundTool::inst().PlaySoundEffect("Sound/" + GetFinishSoundName(won), false);
}

void GameControl::RecordEnd() {
    const int count = GetOtherPlayerEndCnt();
    _record.finished = true;
    _record.rank = count + 1;
    _record.won = count == 0;
    _record.steps = _raceStep;
    // Seconds of the game clock since StartGame, so the wait before the start is left out.
    _record.seconds = eng::Clock::Main().Time() - _raceBeginTime;
    _record.positions.clear();
    if (_dictPlayerObj)
        for (auto& [ctrl, handle] : *_dictPlayerObj)
            if (auto* player = handle.Get()) _record.positions[ctrl] = player->GetTransform().Position();
}

// Road and racers go first, then the camera returns, because InitGame measures the follow offset
// from it. The overrides stay, so the new race uses them too.
void GameControl::ResetGame() {
    // A finish still waiting belongs to the race being torn down.
    if (_finishTimerId) TimeManager::Remove(_finishTimerId);
    _finishTimerId = 0;
    DestroyRoad();
    DestroyPlayer();
    ResetCameraPos();
    InitGame();
}

void GameControl::DestroyRoad() {
    if (_lstRoadItem)
        for (auto& handle : *_lstRoadItem)
            if (auto* item = handle.Get()) eng::Destroy(item->GetGameObject());
    _lstRoadItem.reset();
    // Ranges and blocks describe the destroyed segments, so they are dropped with them.
    _lstRoadRange.clear();
    _dictRoadBlock.clear();
}

void GameControl::DestroyPlayer() {
    if (_dictPlayerObj)
        for (auto& [ctrl, handle] : *_dictPlayerObj)
            if (auto* player = handle.Get()) eng::Destroy(player->GetGameObject());
    // Unsets the map rather than emptying it, so StartGame refuses until InitAllPlayer has run
    // again.
    _dictPlayerObj.reset();
}

void GameControl::ResetCameraPos() {
    if (auto* cam = _cameraMain.Get()) cam->GetTransform().SetPosition(_cameraInitPos);
}

// The origin also stands for "no such racer"; use GetPlayer where the difference matters.
glm::vec3 GameControl::GetPlayerPos(PlayerControlType ctrlType) const {
    PlayerControl* player = GetPlayer(ctrlType);
    return player ? player->GetTransform().Position() : glm::vec3(0.0f);
}

void GameControl::SetAllPlayerSoundMute(bool isMute) {
    if (!_dictPlayerObj) return;
    for (auto& [ctrl, handle] : *_dictPlayerObj)
        if (auto* player = handle.Get()) player->SetSoundMute(isMute);
}

void GameControl::UpdateCurPlayerSpeedRate(PlayerType playerType) {
    PlayerControl* player = GetPlayer(PlayerControlType::Normal);
    // A bonus for another shape is not applied now; CreatePlayer reads it when the player next
    // takes that shape.
    if (!player || player->GetPlayerType() != playerType) return;
    player->AddPlayerSpeedRate(KorvelModel::inst().GetPlayerSpeedRate(playerType));
}

// Sets normal speed outright, not the scale that held before a freeze.
void GameControl::RestoreTimeScale() { eng::Clock::Main().SetTimeScale(1.0f); }
