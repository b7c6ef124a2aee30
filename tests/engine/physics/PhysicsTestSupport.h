#pragma once
// Shared by the physics tests: a fixture that starts each test from empty scenes and a fresh
// world, and helpers to build boxes and run steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "engine/scene/Lifecycle.h"
#include "tests/support/LogCapture.h"

namespace physicstest {

// Records the contacts its object hears, as "<hook>:<other object>".
class ContactProbe : public eng::Component {
public:
    std::vector<std::string> heard;

protected:
    void OnTriggerEnter(Component* other) override { heard.push_back("enter:" + other->Name()); }
    void OnTriggerExit(Component* other) override { heard.push_back("exit:" + other->Name()); }
    void OnCollisionEnter(Component* other) override { heard.push_back("hit:" + other->Name()); }
};

struct PhysicsTest : scenetest::SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        eng::RegisterPhysicsComponents();
        eng::PhysicsWorld::Main().Reset();
    }
    void TearDown() override {
        SceneTest::TearDown();
        eng::PhysicsWorld::Main().Reset();
    }

    eng::PhysicsWorld& World() { return eng::PhysicsWorld::Main(); }

    // A box collider object at `position`; with a Rigidbody when `dynamic`.
    static eng::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                                bool dynamic = false, eng::GameObject* parent = nullptr) {
        auto* go = eng::GameObject::Create(name, parent);
        go->GetTransform().SetPosition(position);
        if (dynamic) go->AddComponent<eng::Rigidbody>();
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        return go;
    }

    // Steps and dispatches contacts, as the frame loop does.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            World().Step(eng::Clock::kFixedDeltaTime);
            World().DispatchContacts();
        }
    }
};

} // namespace physicstest
