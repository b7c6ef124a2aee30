/*
 * Replaces the engine's global services with ones a test controls: a clock moved by hand,
 * in-memory preferences, a silent audio backend and a road lookup over the segments the test has
 * laid. SetUp has to come before any spawn, since it registers the component types that templates
 * name. A test then lays segments with AddRoad, makes a racer with Spawn or SpawnFrom and drives
 * it with Step. Step does not advance the virtual clock itself; Wait does that, without running
 * any physics.
 */
#pragma once
// A hand-laid straight track and racers built from small templates, stepped one physics
// step at a time with nothing else in the world (no ground: only the racer's own forces act).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/app/SoundTool.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"
#include "game/vehicles/VehicleComponents.h"

namespace vehicletest {

struct VehicleTest : ::testing::Test {
    std::shared_ptr<eng::VirtualTimeSource> clock;
    // Handles instead of raw pointers, so a segment destroyed during a test reads as null and
    // RoadAt skips it.
    std::vector<eng::Handle<RoadPrefabItem>> roads;

    void SetUp() override {
        clock = std::make_shared<eng::VirtualTimeSource>();
        eng::Clock::Main().SetSource(clock);
        eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/vehicles");
        eng::PlayerPrefs::OpenInMemory();
        eng::AudioBackend::SetCurrent(std::make_unique<eng::NullAudioBackend>());
        SoundTool::ResetInstance();
        eng::RegisterEngineComponents();
        RegisterVehicleComponents();
        eng::PhysicsWorld::Main().Reset();
        eng::PhysicsWorld::Main().SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
        // Only z is passed on, so a racer counts as on a segment whatever its height or sideways
        // offset. The lambda holds this fixture and must not outlive it.
        PlayerControl::SetRoadQuery([this](const glm::vec3& p) { return RoadAt(p.z); });
    }
    void TearDown() override {
        // Cleared first, so that nothing run while the scenes unload can call back into this
        // fixture.
        PlayerControl::SetRoadQuery(nullptr);
        eng::SceneManager::Main().UnloadAll();
        eng::PhysicsWorld::Main().Reset();
        eng::Resources::PumpNextFrame();
        eng::Dispatcher::Main().Clear();
        SoundTool::ResetInstance();
        eng::AudioBackend::SetCurrent(nullptr);
        eng::Resources::SetRoots({}, {});
    }

    // The range is half open, so neighbouring segments never both claim their seam: with 0 to 10
    // and 10 to 20 laid, z = 10 belongs to the second. Where segments overlap, the one laid first
    // wins. Before the first, past the last or in a gap the result is null.
    RoadPrefabItem* RoadAt(float z) const {
        for (auto& handle : roads) {
            auto* road = handle.Get();
            if (!road) continue;
            const float start = road->GetTransform().Position().z;
            const float end = road->NextStartPoint()->GetTransform().Position().z;
            if (start <= z && z < end) return road;
        }
        return nullptr;
    }

    // A segment over [startZ, endZ) with its ground at y and its exit point at exitY.
    RoadPrefabItem* AddRoad(RoadType type, float startZ, float endZ, float y = 0.0f, float exitY = NAN) {
        auto* go = eng::GameObject::Create("Road" + std::to_string(roads.size()));
        go->GetTransform().SetPosition(glm::vec3(0.0f, y, startZ));
        auto* road = go->AddComponent<RoadPrefabItem>();
        road->roadType = type;
        auto* next = eng::GameObject::Create("NextStartPoint", go);
        // NAN stands for an exit level with the ground. It needs isnan, because NaN compares
        // unequal even to itself. With y = 2 and no exitY the exit is at height 2; with exitY = 5
        // the segment climbs by 3.
        next->GetTransform().SetPosition(glm::vec3(0.0f, std::isnan(exitY) ? y : exitY, endZ));
        road->nextStartPoint = next;
        roads.push_back(road);
        return road;
    }

    // A racer of `shape` with one look ("Look", with an animator); `fields` adds to or
    // overrides the PlayerControl fields ("\"_poolSpeed\": 5").
    static std::string RacerJson(PlayerType shape, const std::string& fields = "") {
        // The extra fields are pasted in after lstSkinItem, with the joining comma added here.
        // They must therefore be bare "key": value pairs without a leading or trailing comma. The
        // "Look" in lstSkinItem has to match the name of the child object below.
        return R"({"name": "Racer", "components": [
            {"type": "Rigidbody", "fields": {"constraints": 56}},
            {"type": "BoxCollider", "fields": {"size": [1, 1, 2]}},
            {"type": "AudioSource"},
            {"type": "PlayerControl", "fields": {"_playerType": )" +
               std::to_string(static_cast<int>(shape)) + R"(, "lstSkinItem": ["Look"])" +
               (fields.empty() ? "" : ", " + fields) + R"(}}],
          "children": [{"name": "Look", "components": [
            {"type": "PlayerSkinItem"},
            {"type": "PlayerAniEvent"},
            {"type": "Animator", "fields": {"controller": "Animations/Skin"}}]}]})";
    }

    PlayerControl* Spawn(PlayerType shape, glm::vec3 pos = glm::vec3(0.0f), const std::string& fields = "",
                         PlayerControlType ctrl = PlayerControlType::Normal,
                         glm::quat rotation = eng::Transform::Identity()) {
        auto tpl = eng::Template::Parse(RacerJson(shape, fields), "Prefabs/Players/Test");
        if (!tpl) return nullptr;
        return SpawnFrom(*tpl, pos, ctrl, rotation);
    }

    // Returns null when nothing was instantiated or the root has no PlayerControl.
    // CreatePlayerMaterial runs straight after instantiation, so the control type and skin are
    // requested before the test makes its first step.
    static PlayerControl* SpawnFrom(const eng::Template& tpl, glm::vec3 pos,
                                    PlayerControlType ctrl = PlayerControlType::Normal,
                                    glm::quat rotation = eng::Transform::Identity(),
                                    ShapeSkinType skin = ShapeSkinType::Normal) {
        auto* go = eng::Instantiate(tpl, pos, rotation);
        auto* pc = go ? go->GetComponent<PlayerControl>() : nullptr;
        if (pc) pc->CreatePlayerMaterial(ctrl, skin);
        return pc;
    }

    // These three helpers need a racer with a Rigidbody; Velocity and SetVelocity use the result
    // unchecked, so they don't suit a template that leaves the body out.
    static eng::Rigidbody* Body(PlayerControl* pc) { return pc->GetComponent<eng::Rigidbody>(); }
    static glm::vec3 Velocity(PlayerControl* pc) { return Body(pc)->Velocity(); }
    static void SetVelocity(PlayerControl* pc, glm::vec3 v) { Body(pc)->SetVelocity(v); }
    // Places the racer without a physics step, so the next step sees it there.
    static void MoveTo(PlayerControl* pc, glm::vec3 pos) { pc->GetTransform().SetPosition(pos); }

    // One physics step for one racer: its FixedUpdate, then the world.
    static void Step(PlayerControl* pc, int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The racer goes first, so the world step that follows already works with what its
            // FixedUpdate did to the body. Only this racer is updated; others in the world get no
            // FixedUpdate from here.
            pc->FixedUpdate();
            eng::PhysicsWorld::Main().Step(eng::Clock::kFixedDeltaTime);
        }
    }

    void Wait(double seconds) { clock->Advance(seconds); }
};

} // namespace vehicletest
