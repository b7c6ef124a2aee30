/*
 * Plays a recorded race again by handing its shape changes to GameControl at the steps they were
 * made. Begin sets the record as the race override, and Attach hooks Step into the frame loop,
 * where it passes on each change as it falls due. Compare then words the differences between the
 * recorded and the played result. Detach and End undo Attach and Begin, and the destructor calls
 * both.
 */
#include "game/race/ReplayPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/progress/KorvelModel.h"
#include "game/vehicles/PlayerControl.h"

ReplayPlayer::ReplayPlayer(Replay replay) : _replay(std::move(replay)) {}

ReplayPlayer::~ReplayPlayer() {
    // Both callbacks in the loop hold this object, so they must go before it does.
    Detach();
    End();
}

bool ReplayPlayer::Begin() {
    const auto* levels = KorvelModel::inst().LevelTable();
    const int key = KorvelModel::GetLevelDataKey(_replay.record.level);
    // With no table the iterator is only a placeholder of the right type; the next test stops
    // before comparing it.
    auto row = levels ? levels->find(std::to_string(key)) : decltype(levels->end()){};
    if (!levels || row == levels->end()) {
        eng::Log::Warning(fmt::format("@ReplayPlayer->Begin level {} has no row; nothing is played", _replay.record.level));
        return false;
    }
    GameControl::RaceOverride race;
    race.level = row->second;
    race.replay = _replay.record;
    GameControl::SetRaceOverride(std::move(race));
    // Starting over here lets one player object run its replay again.
    _next = 0;
    _refused = 0;
    _begun = true;
    return true;
}

void ReplayPlayer::End() {
    // Makes a second End, or one without Begin, do nothing.
    if (!_begun) return;
    _begun = false;
    if (GameControl::IsReplaying()) GameControl::SetRaceOverride(std::nullopt);
}

void ReplayPlayer::Attach(eng::FrameLoop& loop) {
    Detach();
    _loop = &loop;
    loop.SetPhysicsStep([this](float step) {
        // The world moves first, since a change is recorded with the step it came after.
        eng::PhysicsWorld::Main().Step(step);
        Step();
    });
    // Covers the times when no physics step runs, such as the wing tutorial's freeze.
    _frameHookId = loop.AddFrameHook([this](float, float) { Step(); });
}

void ReplayPlayer::Detach() {
    if (!_loop) return;
    _loop->RemoveFrameHook(_frameHookId);
    eng::PhysicsWorld::Install(*_loop);
    _loop = nullptr;
    _frameHookId = 0;
}

void ReplayPlayer::Step() {
    GameControl* gc = GameControl::inst();
    if (!gc || gc->GameState() != GameProcessState::Start) return;
    const auto& changes = _replay.record.changes;
    const bool frozen = eng::Clock::Main().timeScale() == 0.0f;
    // A change at step 120 with 30 frozen frames waits at step 120 for frame 30 of the freeze, but
    // is due at once at step 121.
    auto due = [&](const RaceRecord::Change& c) {
        if (c.step > gc->RaceStep()) return false;
        // One made in the freeze waits for its frame of it; a race past its step has gone
        // otherwise, and the change goes in late rather than never.
        if (c.frozenFrames > 0 && c.step == gc->RaceStep()) return frozen && gc->FrozenFrames() >= c.frozenFrames;
        return true;
    };
    // Strictly in order: a change that is not due holds back those after it.
    while (_next < changes.size() && due(changes[_next])) {
        // Moves on before the outcome is known, so a refused change is not tried again.
        const auto& change = changes[_next++];
        // The race records only accepted changes, so a list that has not grown means a refusal.
        const size_t before = gc->Record().changes.size();
        if (tap) tap(change.playerType);
        else gc->ChangePlayerToOther(PlayerControlType::Normal, change.playerType);
        if (gc->Record().changes.size() == before) {
            ++_refused;
            eng::Log::Warning(fmt::format("@ReplayPlayer->Step the race would not take {} at step {} (step {} now)",
                                          PlayerTypeName(change.playerType), change.step, gc->RaceStep()));
        }
    }
}

bool ReplayPlayer::ReadyToStart() const {
    const GameControl* gc = GameControl::inst();
    // By the wall clock, which the first cool-downs read; the step phase is put back at the start.
    return gc && gc->GameState() == GameProcessState::WaitStart && gc->WaitWallMicros() >= _replay.record.waitWallMicros;
}

std::string ReplayPlayer::ResultText(const RaceRecord& r) {
    if (!r.finished) return "not finished";
    return fmt::format("rank {}, {}, the end reached at step {}", r.rank, r.won ? "won" : "lost", r.steps);
}

// An empty text means no difference was found. The seconds are not compared, nor are racers found
// only in the played race.
std::string ReplayPlayer::Compare(const RaceRecord& recorded, const RaceRecord& played) {
    std::string diff;
    auto add = [&](const std::string& what) { diff += (diff.empty() ? "" : "; ") + what; };
    if (recorded.finished != played.finished || recorded.rank != played.rank || recorded.won != played.won)
        add(fmt::format("{} instead of {}", ResultText(played), ResultText(recorded)));
    if (recorded.steps != played.steps) add(fmt::format("ended at step {} instead of {}", played.steps, recorded.steps));
    // Each axis may differ by 0.0001: 12.00005 against 12 passes, 12.0002 does not.
    for (auto [ctrl, p] : recorded.positions) {
        auto it = played.positions.find(ctrl);
        // Positions are written with double precision from floats; anything past that is a change.
        if (it == played.positions.end() || glm::any(glm::greaterThan(glm::abs(it->second - p), glm::vec3(1e-4f))))
            add(fmt::format("racer {} ends elsewhere", static_cast<int>(ctrl)));
    }
    return diff;
}
