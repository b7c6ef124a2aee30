// Pending shape changes and decision cool-downs, the tutorial's progress tracking, skins,
// the running sound and the effects a racer owns.
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "game/app/AssetManager.h"
#include "game/progress/TerrainTable.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"
#include "game/vehicles/PlayerSkinItem.h"

namespace {
// Handles what surrounds a racer's motion rather than the motion itself. A shape change runs in
// two stages: SetWaitChangePlayerType records the wanted shape and starts a timer that
// IsTriggerCoolDown reads, then ChangeToOtherType records the chosen shape and hands over to the
// current skin. CreatePlayerMaterial has to pick that skin first, because the shape change and the
// climb and idle animations all go through _curSkinItem. Timers are kept as a wall-clock start and
// compared through SecondsSince.
constexpr const char* BOAT_EFFECT_PATH = "FX/WaterFX";
constexpr int64_t MICROS_PER_SECOND = 1000000;
constexpr double GUIDE_NO_MOVE_SECONDS = 5.0;

// The difference is cast to double before the division, so fractions survive: 1500000 micros give
// 1.5, not 1.
double SecondsSince(int64_t wallMicros) {
    return static_cast<double>(eng::Clock::Main().WallMicros() - wallMicros) / MICROS_PER_SECOND;
}
} // namespace

// Template mistakes are logged and the vehicle lives on. Only a bad _playerType is also corrected,
// so that it matches none of the shape comparisons.
void PlayerControl::CheckTemplate() {
    const std::string where = GetGameObject()->Path();
    if (!_rigidBody) eng::Log::Warning("@PlayerControl->Awake " + where + " has no Rigidbody; the racer will not move");
    if (!IsRealPlayerType(static_cast<int>(_playerType))) {
        // Logged before the reset below, so the message shows the offending number.
        eng::Log::Error("@PlayerControl->Awake " + where + " has _playerType " +
                        std::to_string(static_cast<int>(_playerType)) + ", not a shape; using None");
        _playerType = PlayerType::None;
    }
    // Empty slots are reported but kept: CreatePlayerMaterial matches the index with the skin id,
    // and removing one would shift the skins behind it.
    for (size_t i = 0; i < lstSkinItem.size(); ++i)
        if (!lstSkinItem[i])
            eng::Log::Warning("@PlayerControl->Awake " + where + " lstSkinItem[" + std::to_string(i) +
                              "] is not a PlayerSkinItem; that skin shows nothing");
}

void PlayerControl::SetWaitChangePlayerType(PlayerType playerType, bool isCoolDown) {
    // A request for None or for the present shape leaves an earlier pending shape and its timer
    // untouched.
    if (playerType == PlayerType::None || playerType == _playerType) return;
    // Set before the timer starts, because ProcessTriggerCoolDown picks the length from this
    // field.
    _waitChangePlayerType = playerType;
    ProcessTriggerCoolDown(isCoolDown);
}

// Each call restarts the timer from now, even if one is still running. Without isCoolDown the wait
// is still one second, not zero.
void PlayerControl::ProcessTriggerCoolDown(bool isCoolDown) {
    float length = 1.0f;
    if (isCoolDown) {
        // Water and wing shapes must be taken at once or the chance is gone.
        if (_waitChangePlayerType == PlayerType::Boat || _waitChangePlayerType == PlayerType::Wing ||
            _waitChangePlayerType == PlayerType::Canoe)
            length = 0.4f;
        else
            length = static_cast<float>(eng::Random::Range(2, 8));
    }
    _curTriggerCool = length;
    _triggerCoolDown = eng::Clock::Main().WallMicros();
}

// With a length of 1.0 this is true at 0.9 seconds and false from 1.0 on.
bool PlayerControl::IsTriggerCoolDown() const { return SecondsSince(_triggerCoolDown) < _curTriggerCool; }

void PlayerControl::ChangeToOtherType(PlayerType changePlayerType) {
    // Recorded even when there is no skin to carry the change out.
    _changePlayerType = changePlayerType;
    auto* skin = _curSkinItem.Get();
    if (!skin) {
        // Without a skin no "DestroyAni" event comes back, so this change never completes.
        eng::Log::Warning("@PlayerControl->ChangeToOtherType " + GetGameObject()->Path() +
                          " has no current skin; the change cannot complete");
        return;
    }
    // With the flag down CheckRockClimb returns at once, so the outgoing walker gets no hop over
    // the edge while its skin handles the change.
    _isInRockClimb = false;
    skin->ChangeToOtherType();
}

// Shows one skin and hides the others: with three skins and an id of 1, slots 0 and 2 go off and
// slot 1 comes on. An empty list changes nothing, not even the control type.
void PlayerControl::CreatePlayerMaterial(PlayerControlType ctrlType, ShapeSkinType skinId) {
    if (lstSkinItem.empty()) return;
    _ctrlType = ctrlType;
    // Emptied first, so an id that hits an empty slot or lies outside the list leaves no current
    // skin instead of the previous one.
    _curSkinItem.Reset();
    for (size_t i = 0; i < lstSkinItem.size(); ++i) {
        auto* skin = lstSkinItem[i].Get();
        if (!skin) continue;
        if (static_cast<int>(i) == static_cast<int>(skinId)) {
            _curSkinItem = skin;
            skin->GetGameObject()->SetActive(true);
            skin->CreatePlayerMaterial(ctrlType);
        } else {
            skin->GetGameObject()->SetActive(false);
        }
    }
}

void PlayerControl::StartClimbAni() {
    if (_playerType != PlayerType::Player) return;
    if (auto* skin = _curSkinItem.Get()) skin->StartClimbAni();
}

void PlayerControl::StopClimbAni() {
    if (_playerType != PlayerType::Player) return;
    if (auto* skin = _curSkinItem.Get()) skin->StopClimbAni();
}

// True only when the idle animation was started, that is for a canoe with a skin on a known
// segment that is not water.
bool PlayerControl::CheckPlayCanoeIdleAni() {
    auto* skin = _curSkinItem.Get();
    if (!skin || _playerType != PlayerType::Canoe) return false;
    auto* road = CurRoadItem();
    if (!road || TerrainTable::Of(road->roadType).IsWater()) return false;
    skin->StartIdleAni();
    return true;
}

void PlayerControl::UpdateGuideInfo() {
    _checkGuideZPos = Position().z;
    _checkGuideTime = eng::Clock::Main().WallMicros();
}

// The mark moves only after more than 0.5 of forward progress, so slow progress adds up: from a
// mark at 10, 10.4 keeps it and 10.6 renews it. Rolling back never renews it.
void PlayerControl::CheckNeedGuide() {
    if (Position().z > _checkGuideZPos + 0.5f) UpdateGuideInfo();
}

// The stamp starts at zero, so the count has meaning only once UpdateGuideInfo has run.
bool PlayerControl::IsNeedChangeGuideNoMove() const { return SecondsSince(_checkGuideTime) >= GUIDE_NO_MOVE_SECONDS; }

void PlayerControl::PlaySoundEffect(const std::string& path, bool loop) {
    auto* audio = _audio.Get();
    if (!audio) return;
    AssetManager::LoadResource<eng::AudioClip>(path, [audio, loop](std::shared_ptr<eng::AudioClip> clip) {
        if (!clip) return;
        // A one-shot leaves before SetClip and SetLoop, so the setup of the running loop is not
        // replaced here.
        if (!loop) {
            audio->PlayOneShot(clip);
            return;
        }
        audio->SetClip(std::move(clip));
        audio->SetLoop(true);
        audio->Play();
    });
}

void PlayerControl::PausePlaySound() {
    auto* audio = _audio.Get();
    if (audio && audio->IsPlaying() && !audio->IsPaused()) audio->Pause();
}

void PlayerControl::ResumePlaySound() {
    auto* audio = _audio.Get();
    if (!audio) return;
    // Paused is tested first, so a halted loop goes on from where it was instead of starting over.
    if (audio->IsPaused())
        audio->UnPause();
    else if (!audio->IsPlaying())
        audio->Play();
}

void PlayerControl::StopPlaySound() {
    auto* audio = _audio.Get();
    // A paused source is stopped too; otherwise the next ResumePlaySound would continue the old
    // playback.
    if (audio && (audio->IsPlaying() || audio->IsPaused())) audio->Stop();
}

void PlayerControl::SetSoundMute(bool isMute) {
    auto* audio = _audio.Get();
    if (!audio) return;
    // The flag is needed besides the stop: ResumePlaySound can start the source again while muted,
    // for instance when the walker leaves a pool.
    audio->SetMute(isMute);
    if (isMute)
        StopPlaySound();
    else if (!audio->IsPlaying())
        audio->Play();
}

void PlayerControl::ChangeSoundVolume(float volume) {
    if (auto* audio = _audio.Get()) audio->SetVolume(volume);
}

// Spelled out because the names do not always follow the enum: MotoCycle gives "moto". A value
// without a case, such as None, gives an empty name.
std::string PlayerControl::GetPlayerSoundName(PlayerType playerType) {
    switch (playerType) {
    case PlayerType::Boat: return "boat";
    case PlayerType::Car: return "car";
    case PlayerType::Plane: return "plane";
    case PlayerType::Player: return "player";
    case PlayerType::Bike: return "bike";
    case PlayerType::Wing: return "wing";
    case PlayerType::Zuandiji: return "zuandiji";
    case PlayerType::Snowmobile: return "snowmobile";
    case PlayerType::Canoe: return "canoe";
    case PlayerType::SandCar: return "sandcar";
    case PlayerType::MotoCycle: return "moto";
    case PlayerType::Train: return "train";
    case PlayerType::Weeder: return "weeder";
    default: return "";
    }
}

void PlayerControl::CeateBoatEffect() {
    if (_playerType == PlayerType::Boat) ShowBoatEffect(BOAT_EFFECT_PATH, Position());
}

void PlayerControl::ShowBoatEffect(const std::string& path, const glm::vec3& position) {
    // One effect at a time: entering another pool while the first still exists adds no second one.
    if (_boatEffect) return;
    AssetManager::LoadResource<eng::Template>(path, [this, position](std::shared_ptr<eng::Template> tpl) {
        if (!tpl) return;
        auto* effect = eng::Instantiate(*tpl);
        if (!effect) return;
        effect->GetTransform().SetLocalScale(glm::vec3(1.0f));
        // This is the boat's place at the time of the request; CalcBoatEffectPos moves the effect
        // along afterwards.
        effect->GetTransform().SetPosition(position);
        _boatEffect = effect;
    });
}

// The effect is created without a parent, so it follows the boat only through this copy of the
// position.
void PlayerControl::CalcBoatEffectPos() {
    if (_playerType != PlayerType::Boat) return;
    if (auto* effect = _boatEffect.Get()) effect->GetTransform().SetPosition(Position());
}

void PlayerControl::DestroyBoatEffect() {
    if (_playerType != PlayerType::Boat) return;
    if (auto* effect = _boatEffect.Get()) eng::Destroy(effect);
    // Emptied so that the guard in ShowBoatEffect lets a new effect be made.
    _boatEffect.Reset();
}

void PlayerControl::ShowWinEffect(std::shared_ptr<eng::Template> effect) {
    if (!effect) return;
    if (auto* go = eng::Instantiate(*effect, Position(), eng::Transform::Identity())) _effectList.push_back(go);
}

// Takes its own position because the effect belongs where the broken piece stood, not at the racer
// as in ShowWinEffect.
void PlayerControl::ShowBlockDestroyEffect(std::shared_ptr<eng::Template> effect, const glm::vec3& position) {
    if (!effect) return;
    if (auto* go = eng::Instantiate(*effect, position, eng::Transform::Identity())) _effectList.push_back(go);
}

void PlayerControl::DestroyPlayerEffect() {
    // Effects that are already gone yield null and are skipped. Their entries stay in the list
    // until this clear, so EffectCount includes them.
    for (auto& effect : _effectList)
        if (auto* go = effect.Get()) eng::Destroy(go);
    _effectList.clear();
}
