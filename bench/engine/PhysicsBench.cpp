/*
 * Times one fixed physics step plus its contact dispatch. The world is the process-wide one, so it
 * is reset before the scene is built and again after the scene is unloaded. The racer loop in
 * front of each step is timed too: it pushes, caps and, near the end of the track, sends racers
 * back, so the load stays alike however many iterations run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

// A race-sized world: 50 static track segments under a track root, four racers pushed
// forward in acceleration mode with rotation frozen, as the vehicles drive them.
static void BM_PhysicsWorldStep(benchmark::State& state) {
    auto& world = eng::PhysicsWorld::Main();
    world.Reset();
    constexpr int kSegments = 50;
    constexpr float kLength = 10.0f;
    auto* track = eng::GameObject::Create("Track");
    for (int i = 0; i < kSegments; ++i) {
        auto* segment = eng::GameObject::Create("Segment", track);
        // A segment is 1 high and centred at -0.5, so its top lies at y = 0, where a racer 1 high
        // centred at 0.5 just rests.
        segment->GetTransform().SetLocalPosition(glm::vec3(0, -0.5f, i * kLength));
        segment->AddComponent<eng::BoxCollider>()->SetSize(glm::vec3(8, 1, kLength));
    }
    std::vector<eng::Rigidbody*> racers;
    for (int i = 0; i < 4; ++i) {
        auto* racer = eng::GameObject::Create("Racer");
        racer->GetTransform().SetPosition(glm::vec3(-3.0f + 2.0f * i, 0.5f, 0));
        auto* body = racer->AddComponent<eng::Rigidbody>();
        body->SetConstraints(eng::FreezeRotation);
        racer->AddComponent<eng::BoxCollider>()->SetSize(glm::vec3(1, 1, 2));
        racers.push_back(body);
    }
    for (auto _ : state) {
        for (auto* body : racers) {
            body->AddForce(glm::vec3(0, 0, 20), eng::ForceMode::Acceleration);
            glm::vec3 v = body->Velocity();
            // The velocity is read before the step, so this step's push can still carry a racer
            // slightly past 15.
            if (v.z > 15.0f) body->SetVelocity(glm::vec3(v.x, v.y, 15.0f));
            // Back to the start before the end of the track (rare: a teleport).
            if (body->Position().z > (kSegments - 5) * kLength) {
                auto& t = body->GetTransform();
                t.SetPosition(glm::vec3(t.Position().x, 0.5f, 0));
            }
        }
        world.Step(eng::Clock::kFixedDeltaTime);
        world.DispatchContacts();
    }
    eng::SceneManager::Main().UnloadAll();
    world.Reset();
}
BENCHMARK(BM_PhysicsWorldStep)->Repetitions(5)->ReportAggregatesOnly(true);
