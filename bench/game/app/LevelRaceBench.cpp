// Whole races of the shipped levels, as `korvel --headless --autoplay --level L --seed 5`
// plays them: the race alone against the clock (target >= 1000x real time on every level),
// and the heap allocations of each frame of the race loop (target 0 in steady state).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ObjectTable.h"
#include "game/main/HeadlessGame.h"
#include "game/race/GameControl.h"
#include "game/vehicles/PlayerControl.h"

namespace {

// Every allocation of the process passes here; the benchmarks read it between frames.
std::atomic<long> gAllocations{0};

constexpr uint32_t kSeed = 5;
constexpr int kLevels = 47;

} // namespace

// GCC sees malloc behind new and free behind delete and takes them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

HeadlessGame::Bot AutoplayBot() { return {PlayerBot::DEFAULT_REACTION, 0.0f, kSeed}; }

void BM_WholeRaceOfLevel(benchmark::State& state) {
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        // A fresh game per race, as the headless run makes: the same race every time.
        state.PauseTiming();
        auto game = std::make_unique<HeadlessGame>(HeadlessGame::Options{KORVEL_ASSETS_DIR, {}, std::nullopt, kSeed});
        state.ResumeTiming();
        auto wallBegin = std::chrono::steady_clock::now();
        HeadlessGame::RaceLimits limits;
        limits.beforeStart = [&](GameControl& gc) {
            wallBegin = std::chrono::steady_clock::now();
            return !gc.RoadItems().empty();
        };
        const auto result = game->PlayRace(level, AutoplayBot(), limits);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
        if (!result.ended) {
            state.SkipWithError("the race could not be set up or did not end");
            return;
        }
        gameSeconds += result.seconds;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["realTimeRatio"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_WholeRaceOfLevel)->DenseRange(1, kLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// Allocations per frame over the race, from the third second (the start is behind every
// racer) to the end. Event frames (a shape change, new ground, objects made, colliders
// joining the physics world) are counted apart; the others are the steady state, where the
// count must be 0.
void BM_RaceFrameAllocations(benchmark::State& state) {
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    const int level = static_cast<int>(state.range(0));
    long steadyFrames = 0, steadyAllocating = 0, steadyAllocations = 0, eventFrames = 0, eventAllocations = 0;
    long steadyMost = 0;
    for (auto _ : state) {
        HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, kSeed});
        GameControl* control = nullptr;
        double start = 0.0;
        long before = 0;
        // A racer changing shape, its vehicle just replaced, or a racer on new ground (its
        // effects and sounds start) makes the frame an event.
        std::array<const PlayerControl*, 4> racersBefore{};
        std::array<RoadType, 4> groundBefore{};
        // Objects made (an effect, a broken block) or joining the physics world make it an event too.
        uint64_t objectsBefore = 0;
        int physicsBefore = 0;
        bool changingBefore = false;
        auto changing = [&](std::array<const PlayerControl*, 4>& racers, std::array<RoadType, 4>& ground) {
            bool any = false;
            size_t i = 0;
            for (PlayerControlType t : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                                        PlayerControlType::Ai_3}) {
                const PlayerControl* p = control->GetPlayer(t);
                ground[i] = p ? p->GetInRoadType() : RoadType::Normal;
                racers[i++] = p;
                any = any || (p && p->ChangePlayerType() != PlayerType::None);
            }
            return any;
        };
        HeadlessGame::RaceLimits limits;
        limits.beforeStart = [&](GameControl& gc) {
            control = &gc;
            start = game.Time();
            return !gc.RoadItems().empty();
        };
        // Called before every frame: the count since the last call is the last frame's.
        limits.callOff = [&] {
            const long frame = gAllocations.load(std::memory_order_relaxed) - before;
            std::array<const PlayerControl*, 4> racers{};
            std::array<RoadType, 4> ground{};
            const bool changingNow = changing(racers, ground);
            const uint64_t objects = eng::ObjectTable::AddedCount();
            const int physics = eng::PhysicsWorld::Main().CollisionObjectCount();
            if (game.Time() - start >= 3.0 && control->GameState() != GameProcessState::End) {
                if (!changingNow && !changingBefore && racers == racersBefore && ground == groundBefore &&
                    objects == objectsBefore && physics == physicsBefore) {
                    ++steadyFrames;
                    steadyAllocations += frame;
                    steadyAllocating += frame > 0;
                    steadyMost = std::max(steadyMost, frame);
                } else {
                    ++eventFrames;
                    eventAllocations += frame;
                }
            }
            changingBefore = changingNow;
            racersBefore = racers;
            groundBefore = ground;
            objectsBefore = objects;
            physicsBefore = physics;
            before = gAllocations.load(std::memory_order_relaxed);
            return false;
        };
        const auto result = game.PlayRace(level, AutoplayBot(), limits);
        if (!result.ended) {
            state.SkipWithError("the race could not be set up or did not end");
            return;
        }
    }
    state.counters["steadyFrames"] = static_cast<double>(steadyFrames);
    state.counters["steadyFramesAllocating"] = static_cast<double>(steadyAllocating);
    state.counters["steadyAllocsPerFrame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steadyMostInAFrame"] = static_cast<double>(steadyMost);
    state.counters["eventFrames"] = static_cast<double>(eventFrames);
    state.counters["eventAllocsPerFrame"] =
        eventFrames ? static_cast<double>(eventAllocations) / static_cast<double>(eventFrames) : 0.0;
}
BENCHMARK(BM_RaceFrameAllocations)->DenseRange(1, kLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
