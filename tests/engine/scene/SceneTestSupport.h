#pragma once
// Shared by the scene and loop tests: a component that records its hooks, a component with a
// field of every kind, and a fixture that starts each test from empty scenes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ResourcePath.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace scenetest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Calls whose text contains `part`, in order.
inline std::vector<std::string> CallsWith(const std::string& part) {
    std::vector<std::string> out;
    for (auto& c : Calls())
        if (c.find(part) != std::string::npos) out.push_back(c);
    return out;
}

inline int CountCalls(const std::string& exact) {
    int n = 0;
    for (auto& c : Calls()) n += c == exact;
    return n;
}

// Records "<object>.<Hook>"; `on` lets a test act inside a given hook.
class Probe : public eng::Component {
public:
    std::string tag; // overrides the object name in the record
    std::function<void(Probe&, const std::string& hook)> on;
    int value = 0;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnTriggerEnter(Component* other) override {
        Record("OnTriggerEnter:" + (other ? other->Name() : "-"));
    }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause:1" : "Pause:0"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "Focus:1" : "Focus:0"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& hook) {
        Calls().push_back((tag.empty() ? Name() : tag) + "." + hook);
        if (on) on(*this, hook);
    }
};

class SpecialProbe : public Probe {};

enum class Shape { None = 0, Boat = 1, Car = 2 };

// A field of every kind the registry knows.
class Everything : public eng::Component {
public:
    bool flag = false;
    int count = -1;
    float speed = -1.0f;
    std::string label = "default";
    glm::vec3 offset{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Shape shape = Shape::None;
    std::vector<int> steps;
    std::vector<glm::vec3> points;
    eng::Handle<eng::GameObject> target;
    eng::Handle<Probe> probe;
    std::vector<eng::Handle<eng::GameObject>> markers;
    eng::ResourcePath<eng::Template> effect;
    float viaSetter = 0.0f;
    // What Awake saw, to show fields and the whole tree exist by then.
    std::string awakeSaw;

protected:
    void Awake() override {
        auto* p = probe.Get();
        awakeSaw = std::to_string(count) + "/" + (p ? std::to_string(p->value) : "none");
    }
};

// A component a scene may hold only once, as the race controller; `onStart` runs in its
// Start, where the controller builds its track.
class Solo : public eng::Component {
public:
    static inline std::function<void(Solo&)> onStart;

protected:
    void Start() override {
        if (onStart) onStart(*this);
    }
};

inline void RegisterTestComponents() {
    auto& registry = eng::ComponentRegistry::Main();
    registry.Register<Probe>("Probe").Field("value", &Probe::value).Field("tag", &Probe::tag);
    registry.Register<SpecialProbe>("SpecialProbe").Field("value", &SpecialProbe::value);
    registry.Register<Solo>("Solo").OncePerScene();
    registry.Register<Everything>("Everything")
        .Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("label", &Everything::label)
        .Field("offset", &Everything::offset)
        .Field("turn", &Everything::turn)
        .Field("shape", &Everything::shape)
        .Field("steps", &Everything::steps)
        .Field("points", &Everything::points)
        .Field("target", &Everything::target)
        .Field("probe", &Everything::probe)
        .Field("markers", &Everything::markers)
        .Field("effect", &Everything::effect)
        .Field("doubled", [](Everything& e, float v) { e.viaSetter = v * 2; });
}

struct SceneTest : ::testing::Test {
    void SetUp() override {
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
        eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine");
        RegisterTestComponents();
        Calls().clear();
    }
    void TearDown() override {
        eng::SceneManager::Main().UnloadAll();
        eng::Resources::PumpNextFrame(); // lets cancelled loads finish before the next test
        eng::Dispatcher::Main().Clear();
        Calls().clear();
        Solo::onStart = nullptr;
    }
};

} // namespace scenetest
