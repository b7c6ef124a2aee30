// The segment query on a 60-segment track (start, 58 segments, end); target < 200 ns.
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

void BM_GetCurRoadItem(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "korvel-bench-race";
    fs::remove_all(root);
    std::string roadInfo;
    for (int i = 0; i < 58; ++i) roadInfo += (i ? "," : "") + std::to_string(1 + i % 3);
    Write(root / "bundle/levelData.json", R"({"1": {"level": 1, "randCnt": 0, "playerInfo": "2", "randWeight": "1", "roadInfo": ")" +
                                              roadInfo + R"(", "materialId": 0}})");
    Write(root / "bundle/roadResData.json", R"({"1": {"resId": "1", "resName": "N"}, "2": {"resId": "2", "resName": "S"}, "3": {"resId": "3", "resName": "P"}})");
    Write(root / "Prefabs/Roads/N.json", Road(0, 10));
    Write(root / "Prefabs/Roads/S.json", Road(2, 6));
    Write(root / "Prefabs/Roads/P.json", Road(1, 12));
    Write(root / "Prefabs/Roads/Start.json", Road(0, 10));
    Write(root / "Prefabs/Roads/End.json", Road(6, 10));

    // Only the level and road tables matter here; the others are missing on purpose.
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    eng::RegisterEngineComponents();
    RegisterVehicleComponents();
    RegisterRaceComponents();
    eng::Resources::SetRoots(root);
    eng::PlayerPrefs::OpenInMemory();
    KorvelModel::ResetInstance();
    eng::FrameLoop loop;
    eng::HeadlessRunner runner(loop);
    auto* assets = eng::GameObject::Create("Assets")->AddComponent<AssetPrefabsManager>();
    assets->roadStartPrefab.path = "Prefabs/Roads/Start";
    assets->roadEndPrefab.path = "Prefabs/Roads/End";
    auto* race = eng::GameObject::Create("Race");
    for (int i = 0; i < 4; ++i) eng::GameObject::Create("Marker", race);
    auto* gc = race->AddComponent<GameControl>();
    runner.Step();
    if (gc->RoadItems().size() != 60) state.SkipWithError("track not built");

    const float length = gc->EndRoadPos().z + 10.0f;
    float z = 0.0f;
    for (auto _ : state) {
        z += 7.31f;
        if (z > length) z -= length;
        benchmark::DoNotOptimize(gc->GetCurRoadItem({0.0f, 0.0f, z}));
    }
    eng::SceneManager::Main().UnloadAll();
    KorvelModel::ResetInstance();
    eng::Resources::SetRoots({});
    fs::remove_all(root);
}
BENCHMARK(BM_GetCurRoadItem);

} // namespace
