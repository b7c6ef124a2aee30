#pragma once
// A race scene built in code on the fixture tables and templates of tests/data/race: a
// "Main Camera", the asset manager, and the race object with its four start markers. Each
// test writes the level it needs into the overlay, then calls Build().
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GameControl.h"
#include "game/race/RaceComponents.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/VehicleComponents.h"
#include "support/TempDir.h"

namespace test {

struct RaceFixture : ::testing::Test {
    TempDir overlay;
    eng::FrameLoop loop;
    eng::HeadlessRunner runner{loop};
    eng::GameObject* camera = nullptr;
    eng::GameObject* race = nullptr;
    AssetPrefabsManager* assets = nullptr;
    GameControl* gc = nullptr;

    void SetUp() override {
        eng::SceneManager::Main().UnloadAll();
        eng::RegisterEngineComponents();
        RegisterVehicleComponents();
        RegisterRaceComponents();
        eng::Resources::SetRoots(KORVEL_TEST_DATA "/race", overlay.Path());
        eng::PlayerPrefs::OpenInMemory();
        KorvelModel::ResetInstance();
        TimeManager::ResetInstance();
        Message::ResetInstance();
        eng::PhysicsWorld::Main().Reset();
        eng::PhysicsWorld::Install(loop);
        // The app's frame component drives the timers in the game; here the loop does.
        loop.AddFrameHook([](float dt, float) { TimeManager::Update(dt); });
        eng::Random::InitState(1);
        GameControl::SetSeedOverride(7u);
    }
    void TearDown() override {
        eng::SceneManager::Main().UnloadAll();
        eng::PhysicsWorld::Main().Reset();
        TimeManager::ResetInstance();
        Message::ResetInstance();
        KorvelModel::ResetInstance();
        GameControl::SetSeedOverride(std::nullopt);
        eng::Clock::Main().SetTimeScale(1.0f);
        eng::Resources::SetRoots({}, {});
    }

    // Level 1 (and row 6, which generated levels from 48 on play) with these values.
    void WriteLevel(const std::string& roadInfo, int randCnt = 0, const std::string& playerInfo = "2,1",
                    const std::string& randWeight = "1,1", int materialId = 0) {
        auto row = [&](int level) {
            return "\"" + std::to_string(level) + "\": {\"level\": " + std::to_string(level) +
                   ", \"randCnt\": " + std::to_string(randCnt) + ", \"playerInfo\": \"" + playerInfo +
                   "\", \"randWeight\": \"" + randWeight + "\", \"roadInfo\": \"" + roadInfo +
                   "\", \"materialId\": " + std::to_string(materialId) + "}";
        };
        overlay.Write("bundle/levelData.json", "{" + row(1) + ", " + row(6) + "}");
        KorvelModel::ResetInstance();
    }

    // The scene, then one frame so that the race sets itself up.
    void Build() {
        camera = eng::GameObject::Create("Main Camera");
        camera->GetTransform().SetPosition({0.0f, 5.0f, -8.0f});
        auto* assetObj = eng::GameObject::Create("Assets");
        assets = assetObj->AddComponent<AssetPrefabsManager>();
        assets->roadStartPrefab.path = "Prefabs/Roads/RoadStart";
        assets->roadEndPrefab.path = "Prefabs/Roads/RoadEnd";
        assets->roadColliderMaterial.path = "PhysicMaterial/RoadCollider";
        race = eng::GameObject::Create("Race");
        const float lanes[] = {-3.0f, -1.0f, 1.0f, 3.0f};
        for (int i = 0; i < 4; ++i) {
            auto* marker = eng::GameObject::Create("Start" + std::to_string(i), race);
            marker->GetTransform().SetPosition({lanes[i], 0.0f, 2.0f});
        }
        gc = race->AddComponent<GameControl>();
        runner.Step();
    }

    // Segments in placement order, start first.
    std::vector<RoadPrefabItem*> Track() const {
        auto items = gc->RoadItems();
        return {items.rbegin(), items.rend()};
    }
};

} // namespace test
