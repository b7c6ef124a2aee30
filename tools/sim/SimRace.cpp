/*
 * Runs one bot race in a HeadlessGame and turns it into a Result. Play hands PlayRace three
 * callbacks that share its local variables: check vets the track and sets control, observe samples
 * the racers after a physics step, and callOff ends a hopeless race. check has to run first, since
 * observe uses control without testing it. Once PlayRace returns, Play fills in what a race
 * without an end left open and may save a replay. ToJson and FromJson carry a reduced Result.
 */
#include "tools/sim/SimRace.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GameControl.h"
#include "game/race/PrefabInfo.h"
#include "game/race/Replay.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

namespace {

// The index here is the index into the arrays of Result; observe relies on 0 being the player's
// racer and the rest opponents.
constexpr PlayerControlType kRacers[SimRace::RACERS] = {PlayerControlType::Normal, PlayerControlType::Ai_1,
                                                        PlayerControlType::Ai_2, PlayerControlType::Ai_3};
// A racer that gains no more than this in z for this long got stuck.
constexpr float kStuckDistance = 0.5f;
constexpr double kStuckSeconds = 5.0;
// Five steps make the 0.1 s between samples that the header promises, so a step is 0.02 s.
constexpr int kTraceEverySteps = 5;
// A player's racer that has not moved for this long will not finish: the race is called off.
constexpr double kGiveUpSeconds = 20.0;

struct Progress {
    float bestZ = 0.0f;
    int bestStep = 0;
};

std::string StallText(double since, float z, const PlayerControl& racer) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "no progress for %.0f s from %.1f s at z %.1f on %s as %s", kStuckSeconds,
                  since, z, RoadTypeName(racer.GetInRoadType()).c_str(),
                  PlayerTypeName(racer.GetPlayerType()).c_str());
    return buf;
}

} // namespace

// Depends on nothing but its arguments. Seed, level and run go into separate bits, for example 1,
// 2 and 3 into 0x100020003, as long as level and run lie in 0 to 65535; beyond that they overlap
// before the mixing.
uint32_t SimRace::RaceSeed(uint32_t seed, int level, int run) {
    // splitmix-style mixing: neighbouring runs and levels get unrelated races.
    uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(level) << 16) ^ static_cast<uint64_t>(run);
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>(x ^ (x >> 31));
}

SimRace::Result SimRace::Run(const Setup& setup) {
    HeadlessGame game({KORVEL_ASSETS_DIR, setup.assets, std::nullopt, setup.seed});
    return Play(game, setup);
}

SimRace::Result SimRace::Play(HeadlessGame& game, const Setup& setup) {
    Result r;
    r.level = setup.level > 0 ? setup.level : KorvelModel::inst().GetLevel();
    r.seed = setup.seed;
    std::string errors;
    const int receiver = eng::Log::AddReceiver([&](eng::LogLevel lvl, const std::string& text) {
        // The size is tested before the append, so the text may pass 2000 by one message, but it
        // stops growing there.
        if (lvl >= eng::LogLevel::Error && errors.size() < 2000) errors += (errors.empty() ? "" : "; ") + text;
    });
    // The receiver writes to the local errors, so it must be gone before that string is. guard is
    // declared later and therefore destroyed earlier, on every return path.
    struct ReceiverGuard {
        int id;
        ~ReceiverGuard() { eng::Log::RemoveReceiver(id); }
    } guard{receiver};

    GameControl* control = nullptr;
    std::array<Progress, RACERS> progress{};
    int steps = 0;
    bool ended = false;
    bool checked = false;
    // Whatever keeps the level from a fair race is named before it starts.
    auto check = [&](GameControl& gc) {
        // Set before any test, so that a rejected track can be told from a scene that never got
        // this far.
        checked = true;
        control = &gc;
        auto& model = KorvelModel::inst();
        const auto items = gc.RoadItems();
        auto fail = [&](const std::string& why) {
            r.error = why + (errors.empty() ? "" : ": " + errors);
            return false;
        };
        if (items.size() < 2 || !gc.GetPlayer(PlayerControlType::Normal)) return fail("the track could not be built");
        const LevelData* row = gc.LevelDataOfRace();
        // The items include the start and the finish, hence the 2 taken off here and below.
        if (items.size() == 2)
            return fail(model.IsRandLevel() && row && row->randCnt > 0
                            ? "the generated track drew no road group (check playerInfo, randWeight and randRoadData)"
                            : "the track has nothing between start and finish");
        // A track that is not drawn at random is measured against roadInfo: five descriptors with
        // three items between start and finish are reported as 2 of 5.
        if (row && !(model.IsRandLevel() && row->randCnt > 0)) {
            const size_t descriptors = PrefabInfo::Split(row->roadInfo).size();
            if (items.size() - 2 < descriptors)
                return fail(std::to_string(descriptors - (items.size() - 2)) + " of " + std::to_string(descriptors) +
                            " descriptors have no road template");
        }
        const auto& shapes = gc.GetAllPlayerTypeList();
        for (PlayerType shape : shapes)
            if (!AssetPrefabsManager::inst() || !AssetPrefabsManager::inst()->GetPlayerPrefab(shape))
                return fail("shape " + std::to_string(static_cast<int>(shape)) + " of playerInfo has no vehicle template");
        if (row && row->randCnt > 0 && gc.GetAllRandWeightList().size() != shapes.size())
            return fail("randWeight has " + std::to_string(gc.GetAllRandWeightList().size()) + " weights for " +
                        std::to_string(shapes.size()) + " shapes");
        // Comes last so that the specific causes above win over this general message; fail appends
        // the logged texts either way.
        if (!errors.empty()) return fail("set-up logged errors");
        r.built = true;
        r.endZ = gc.EndRoadPos().z;
        if (setup.trace) {
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                RoadPrefabItem* item = *it;
                const float z = item->GetTransform().Position().z;
                // A piece without a next start point becomes a segment of zero length.
                const float next = item->NextStartPoint() ? item->NextStartPoint()->GetTransform().Position().z : z;
                r.segments.push_back({z, next, item->GetTransform().Position().y, item->roadType});
            }
        }
        return true;
    };
    auto observe = [&] {
        ++steps;
        float bestOther = -1e9f;
        for (int i = 0; i < RACERS; ++i) {
            const PlayerControl* p = control->GetPlayer(kRacers[i]);
            if (!p) continue;
            const float z = p->GetTransform().Position().z;
            if (i > 0) bestOther = std::max(bestOther, z);
            if (p->IsRollOver()) r.rolledOver[i] = true;
            // Compared with the last credited z and not with the previous step, so slow movement
            // still counts: at 0.2 per second the 0.5 is passed after about 2.5 s, while 0.05 per
            // second gains 0.25 in 5 s and is stuck.
            if (z > progress[i].bestZ + kStuckDistance) progress[i] = {z, steps};
            else if (!p->IsGameEnd() &&
                     (steps - progress[i].bestStep) * eng::Clock::kFixedDeltaTime >= kStuckSeconds) {
                r.stuck[i] = true;
                // Only while the race proposes the shape it has: a bot still waiting out its
                // reaction (or one that never reacts) stands by its own choice.
                if (i == 0 && setup.mistakes <= 0.0f && r.stall.empty() &&
                    control->GetNeedChangePlayerType(p, false) == p->GetPlayerType())
                    r.stall = StallText(progress[i].bestStep * eng::Clock::kFixedDeltaTime, z, *p);
            }
        }
        if (setup.steps)
            if (const PlayerControl* p = control->GetPlayer(PlayerControlType::Normal)) {
                const glm::vec3 pos = p->GetTransform().Position();
                const auto* body = p->GetComponent<eng::Rigidbody>();
                const glm::vec3 v = body ? body->Velocity() : glm::vec3(0.0f);
                std::fprintf(stderr, "t=%.2f %s z=%.3f y=%.3f vz=%.3f vy=%.3f road=%s%s\n",
                             steps * eng::Clock::kFixedDeltaTime, PlayerTypeName(p->GetPlayerType()).c_str(), pos.z,
                             pos.y, v.z, v.y, RoadTypeName(p->GetInRoadType()).c_str(), p->IsBlock() ? " block" : "");
            }
        // times, z and shape stay parallel: a missing racer still adds an entry, with shape None.
        if (setup.trace && steps % kTraceEverySteps == 0) {
            r.times.push_back(steps * eng::Clock::kFixedDeltaTime);
            for (int i = 0; i < RACERS; ++i) {
                r.z[i].push_back(control->GetPlayerPos(kRacers[i]).z);
                const PlayerControl* p = control->GetPlayer(kRacers[i]);
                r.shape[i].push_back(p ? p->GetPlayerType() : PlayerType::None);
            }
        }
        // ended lets the result be taken once, at the first step in state End; bestOther was
        // computed in that same step, so the gap compares positions of one moment.
        if (!ended && control->GameState() == GameProcessState::End) {
            ended = true;
            // The race also ends when the player falls into a trap: that is no finish.
            const PlayerControl* player = control->GetPlayer(PlayerControlType::Normal);
            r.finished = player && player->IsGameWinEnd();
            r.fell = player && !r.finished && player->IsGameEndInTrap();
            r.duration = steps * eng::Clock::kFixedDeltaTime;
            // Opponents already at the end come first: two of them give rank 3. Without a finish
            // the rank is 5, which also rules out won.
            r.rank = r.finished ? std::clamp(control->GetOtherPlayerEndCnt() + 1, 1, 4) : 5;
            r.won = r.rank == 1;
            r.gap = control->GetPlayerPos(PlayerControlType::Normal).z - bestOther;
        }
    };

    HeadlessGame::RaceLimits limits;
    limits.gameSeconds = TIME_LIMIT;
    limits.untilResult = false;
    limits.beforeStart = check;
    limits.afterStep = observe;
    const int maxSteps = static_cast<int>(TIME_LIMIT / eng::Clock::kFixedDeltaTime);
    // Apart from the time limit this looks at the player's racer alone; opponents that stand still
    // do not stop the race.
    limits.callOff = [&] {
        return steps >= maxSteps || (steps - progress[0].bestStep) * eng::Clock::kFixedDeltaTime >= kGiveUpSeconds;
    };
    const auto race = game.PlayRace(setup.level, HeadlessGame::Bot{setup.reaction, setup.mistakes, setup.seed ^ 0x5bd1e995u},
                                    limits);
    // check never ran, so no error has been set yet and it has to be written here.
    if (!checked) {
        r.error = "the race scene could not be loaded" + (errors.empty() ? std::string() : ": " + errors);
        return r;
    }
    if (!race.setUp) return r;
    // The race stopped before End: finished and rank keep their defaults, false and 5, and the
    // player's racer counts as stuck even if it was still moving at the time limit.
    if (!ended) {
        r.duration = steps * eng::Clock::kFixedDeltaTime;
        r.stuck[0] = true;
    }
    r.changes = static_cast<int>(race.botChanges.size());
    // The sim stops at the end itself; the record holds the race up to there.
    if (!setup.replays.empty() && !r.won && GameControl::inst()) {
        RaceRecord record = GameControl::inst()->Record();
        // record is a copy, so filling in the steps of an unfinished race leaves the game's own
        // record alone.
        if (!record.finished) record.steps = GameControl::inst()->RaceStep();
        const auto file = std::filesystem::path(setup.replays) /
                          ("level-" + std::to_string(setup.level) + "-seed-" + std::to_string(setup.seed) + ".json");
        if (Replay::Of(record).Save(file)) r.replay = file.string();
    }
    for (auto& c : race.botChanges) r.playerChanges.push_back({c.time, c.playerType});
    return r;
}

// Leaves out the trace samples, segments, endZ, playerChanges and replay, so a Result read back
// has them at their defaults.
nlohmann::json SimRace::ToJson(const Result& r) {
    return {{"level", r.level},           {"seed", r.seed},  {"built", r.built},     {"error", r.error},
            {"finished", r.finished},     {"fell", r.fell},  {"won", r.won},         {"rank", r.rank},
            {"duration", r.duration},     {"gap", r.gap},    {"changes", r.changes}, {"stuck", r.stuck},
            {"rolledOver", r.rolledOver}, {"stall", r.stall}};
}

SimRace::Result SimRace::FromJson(const nlohmann::json& j) {
    Result r;
    r.level = j.value("level", 0);
    r.seed = j.value("seed", 0u);
    r.built = j.value("built", false);
    r.error = j.value("error", std::string());
    r.finished = j.value("finished", false);
    r.fell = j.value("fell", false);
    r.won = j.value("won", false);
    r.rank = j.value("rank", 5);
    r.duration = j.value("duration", 0.0);
    r.gap = j.value("gap", 0.0f);
    r.changes = j.value("changes", 0);
    // get throws if the list has fewer entries than RACERS.
    if (j.contains("stuck")) r.stuck = j["stuck"].get<std::array<bool, RACERS>>();
    if (j.contains("rolledOver")) r.rolledOver = j["rolledOver"].get<std::array<bool, RACERS>>();
    r.stall = j.value("stall", std::string());
    return r;
}
