#include <benchmark/benchmark.h>

#include <vector>

#include "game/app/TimeManager.h"

namespace {
struct Owner {
    void Tick() { ++ticks; }
    int ticks = 0;
};
} // namespace

// Target: under 20 µs for one frame with 200 timers. Intervals are spread so that a
// few timers fire in every frame, as delays and repeating timers do in a race.
static void BM_TimeManagerUpdate200Timers(benchmark::State& state) {
    TimeManager::ResetInstance();
    std::vector<Owner> owners(200);
    for (int i = 0; i < 200; ++i)
        TimeManager::Add(0.1f + 0.02f * static_cast<float>(i), TimerCallback::Bind(&owners[i], &Owner::Tick),
                         0, &owners[i]);
    for (auto _ : state) TimeManager::Update(1.0f / 45.0f);
    benchmark::DoNotOptimize(owners.front().ticks);
    TimeManager::ResetInstance();
}
BENCHMARK(BM_TimeManagerUpdate200Timers);
