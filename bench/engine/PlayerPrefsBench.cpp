// One preferences write: the store writes through to SQLite in its own transaction.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/prefs/PlayerPrefs.h"

// Each iteration writes a new value, since the counter is incremented before the call.
static void BM_PlayerPrefsSetInt(benchmark::State& state) {
    // The process id keeps two simultaneous runs out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("korvel-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    eng::PlayerPrefs::Open(dir);
    int value = 0;
    for (auto _ : state) eng::PlayerPrefs::SetInt("coin", ++value);
    // The store is closed before its directory is deleted.
    eng::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayerPrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// Writes the same short JSON text under one key each time, so unlike the integer case the stored
// value does not change between iterations.
static void BM_PlayerPrefsSetStructuredValue(benchmark::State& state) {
    // The extra "-s-" keeps this directory distinct from the integer benchmark's within one
    // process.
    auto dir = std::filesystem::temp_directory_path() / ("korvel-bench-prefs-s-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    eng::PlayerPrefs::Open(dir);
    const std::string json = R"({"Bike":2,"Boat":3,"Car":5,"Plane":1,"Wing":4,"Zuandiji":2})";
    for (auto _ : state) eng::PlayerPrefs::SetString("speed_upgrade", json);
    eng::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayerPrefsSetStructuredValue)->Repetitions(5)->ReportAggregatesOnly(true);
