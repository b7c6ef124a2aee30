// The race's track: building it and finding the segment under a point, on tracks from a
// real level's length to ten times the longest a table may hold.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/progress/KorvelModel.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GameControl.h"
#include "game/race/RaceComponents.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/VehicleComponents.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Road(int type, float length) {
    return R"({"components": [{"type": "RoadPrefabItem", "fields": {"NextStartPoint": "Next", "roadType": )" +
           std::to_string(type) + R"(}}], "children": [{"name": "Next", "position": [0, 0, )" +
           std::to_string(length) + "]}]}";
}

// The race object on a track of `segments` segments between start and end, three kinds in
// turn; the level is given in code, so tracks past what a table may hold can be measured.
struct TrackBench {
    explicit TrackBench(int segments) {
        Write(
            root / "bundle/roadResData.json",
            R"({"1": {"resId": "1", "resName": "N"}, "2": {"resId": "2", "resName": "S"}, "3": {"resId": "3", "resName": "P"}})");
        Write(root / "Prefabs/Roads/N.json", Road(0, 10));
        Write(root / "Prefabs/Roads/S.json", Road(2, 6));
        Write(root / "Prefabs/Roads/P.json", Road(1, 12));
        Write(root / "Prefabs/Roads/Start.json", Road(0, 10));
        Write(root / "Prefabs/Roads/End.json", Road(6, 10));
        std::string roadInfo;
        for (int i = 0; i < segments; ++i) roadInfo += (i ? "," : "") + std::to_string(1 + i % 3);
        // Only the road table matters here; the others are missing on purpose.
        eng::Log::SetStderrLevel(eng::LogLevel::Exception);
        eng::RegisterEngineComponents();
        RegisterVehicleComponents();
        RegisterRaceComponents();
        eng::Resources::SetRoots(root);
        eng::PlayerPrefs::OpenInMemory();
        KorvelModel::ResetInstance();
        GameControl::SetRaceOverride(
            GameControl::RaceOverride{LevelData{1, 0, "2", "1", roadInfo, GameMaterialId::Green}, {}});
        auto* assets = eng::GameObject::Create("Assets")->AddComponent<AssetPrefabsManager>();
        assets->roadStartPrefab.path = "Prefabs/Roads/Start";
        assets->roadEndPrefab.path = "Prefabs/Roads/End";
        auto* race = eng::GameObject::Create("Race");
        for (int i = 0; i < 4; ++i) eng::GameObject::Create("Marker", race);
        gc = race->AddComponent<GameControl>();
        runner.Step();
        built = gc->RoadItems().size() == static_cast<size_t>(segments) + 2;
    }
    ~TrackBench() {
        GameControl::SetRaceOverride(std::nullopt);
        eng::SceneManager::Main().UnloadAll();
        KorvelModel::ResetInstance();
        eng::Resources::SetRoots({});
        fs::remove_all(root);
    }

    const fs::path root = fs::temp_directory_path() / "korvel-bench-race";
    eng::FrameLoop loop;
    eng::HeadlessRunner runner{loop};
    GameControl* gc = nullptr;
    bool built = false;
};

// The segment query; target < 200 ns on the longest track a table may hold as on a real one.
void BM_GetCurRoadItem(benchmark::State& state) {
    TrackBench bench(static_cast<int>(state.range(0)));
    if (!bench.built) state.SkipWithError("track not built");
    const float length = bench.gc->EndRoadPos().z + 10.0f;
    float z = 0.0f;
    for (auto _ : state) {
        z += 7.31f;
        if (z > length) z -= length;
        benchmark::DoNotOptimize(bench.gc->GetCurRoadItem({0.0f, 0.0f, z}));
    }
}
BENCHMARK(BM_GetCurRoadItem)->Arg(58)->Arg(LevelData::MAX_SEGMENTS);

// Building the track again: the time per segment stays flat however long the track, up to
// ten times what a table may hold.
void BM_BuildTrack(benchmark::State& state) {
    TrackBench bench(static_cast<int>(state.range(0)));
    if (!bench.built) state.SkipWithError("track not built");
    for (auto _ : state) {
        bench.gc->ResetGame();
        state.PauseTiming();
        bench.runner.Step(); // the old track goes at the frame's end
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTrack)
    ->Arg(100)
    ->Arg(LevelData::MAX_SEGMENTS)
    ->Arg(10 * LevelData::MAX_SEGMENTS)
    ->Unit(benchmark::kMillisecond);

} // namespace
