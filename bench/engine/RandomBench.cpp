/*
 * Times one integer draw between fixed bounds, from a fixed seed.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"

static void BM_RandomRange(benchmark::State& state) {
    eng::Random::InitState(1);
    for (auto _ : state) benchmark::DoNotOptimize(eng::Random::Range(0, 1000));
}
BENCHMARK(BM_RandomRange);
