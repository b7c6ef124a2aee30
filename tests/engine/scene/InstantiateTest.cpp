/*
 * Checks that templates turn into live object trees. Instantiate builds the objects, sets their
 * fields, points references into the new copy, and runs each Awake before the first OnEnable.
 * Copies share nothing that destroying one of them could break. The tests read Prefabs/Car in
 * SetUp or parse a small template from text, and follow the hooks through the shared Calls() list.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::GameObject;
using scenetest::Calls;
using scenetest::Everything;
using scenetest::Probe;
using scenetest::Shape;
using scenetest::Solo;
using scenetest::SpecialProbe;
using Strings = std::vector<std::string>;

struct InstantiateTest : scenetest::SceneTest {
    std::shared_ptr<eng::Template> car;
    void SetUp() override {
        // The override replaces the base SetUp, which therefore has to be called by hand, before
        // the template is loaded. A failed ASSERT in SetUp keeps the test body from running.
        SceneTest::SetUp();
        car = eng::Template::Load("Prefabs/Car");
        ASSERT_NE(car, nullptr);
    }
};

TEST_F(InstantiateTest, EveryFieldKindArrivesAndReferencesPointIntoTheirOwnCopy) {
    GameObject* first = eng::Instantiate(*car);
    GameObject* second = eng::Instantiate(*car);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // With two copies, a reference that pointed into the template or into the other copy would
    // fail the comparison with the copy's own wheel.
    for (GameObject* copy : {first, second}) {
        auto* e = copy->GetComponent<Everything>();
        ASSERT_NE(e, nullptr);
        GameObject* wheel = copy->Find("Body/Wheel");
        EXPECT_EQ(e->target.Get(), wheel);
        EXPECT_EQ(e->probe.Get(), wheel->GetComponent<SpecialProbe>()); // a derived type satisfies Probe
        ASSERT_EQ(e->markers.size(), 3u);
        EXPECT_EQ(e->markers[0].Get(), copy);
        EXPECT_EQ(e->markers[1].Get(), copy->FindChild("Body"));
        EXPECT_EQ(e->markers[2].Get(), wheel);
    }
    auto* e = first->GetComponent<Everything>();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 3);
    EXPECT_EQ(e->speed, 12.5f);
    EXPECT_EQ(e->label, "fast");
    EXPECT_EQ(e->offset, glm::vec3(1, 2, 3));
    // The rotation takes +z to +x, a quarter turn about y. Computed with floats, it needs a
    // tolerance.
    EXPECT_NEAR((e->turn * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
    EXPECT_EQ(e->shape, Shape::Car);
    EXPECT_EQ(e->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e->points.at(1), glm::vec3(0, 0, 2));
    EXPECT_EQ(e->effect.path, "Prefabs/Spark");
    EXPECT_EQ(e->viaSetter, 8.0f);
    // A world position: 1 is the wheel's own offset along x, and 0.5 is the height of the root in
    // the template.
    EXPECT_EQ(first->Find("Body/Wheel")->GetTransform().Position(), glm::vec3(1, 0.5f, 0));
}

// Awake and OnEnable are two passes over the tree, not one pair per object, so an OnEnable in Body
// can count on Wheel having been awoken.
TEST_F(InstantiateTest, AwakeSeesTheWholeTreeWithItsFieldsAndPrecedesEveryOnEnable) {
    GameObject* copy = eng::Instantiate(*car);
    EXPECT_EQ(copy->GetComponent<Everything>()->awakeSaw, "3/42");
    // Lights is inactive: awoken, but not enabled.
    EXPECT_EQ(Calls(),
              (Strings{"Body.Awake", "Wheel.Awake", "Lights.Awake", "Body.OnEnable", "Wheel.OnEnable"}));
    // Cleared so that the next check also shows that Awake is not repeated on activation.
    Calls().clear();
    copy->FindChild("Lights")->SetActive(true);
    EXPECT_EQ(Calls(), (Strings{"Lights.OnEnable"}));
}

TEST_F(InstantiateTest, PlacesTheRootInTheWorldUnderItsParent) {
    GameObject* track = GameObject::Create("Track");
    track->GetTransform().SetLocalPosition({0, 0, 100});
    // The position is in world space. The track stands at z 100, so 120 becomes a local z of 20.
    // The template's own height of 0.5 is replaced, not added, which leaves y at 0.
    GameObject* copy = eng::Instantiate(*car, {5, 0, 120}, eng::Transform::Euler({0, 90, 0}), track);
    EXPECT_EQ(copy->Parent(), track);
    EXPECT_EQ(track->Child(0), copy);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(5, 0, 20));
    const glm::vec3 wheel = copy->Find("Body/Wheel")->GetTransform().Position();
    EXPECT_NEAR(wheel.x, 5.0f, 1e-5f);
    EXPECT_NEAR(wheel.z, 119.0f, 1e-5f); // the wheel's +x offset turned to -z

    // The template's own local transform when no placement is given.
    EXPECT_EQ(eng::Instantiate(*car, track)->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
}

TEST_F(InstantiateTest, NothingIsMadeUnderADestroyedParent) {
    GameObject* track = GameObject::Create("Track");
    eng::Destroy(track);
    test::LogCapture log;
    Calls().clear();
    EXPECT_EQ(eng::Instantiate(*car, track), nullptr);
    EXPECT_TRUE(
        log.Has("@Instantiate Prefabs/Car: the parent \"Track\" is destroyed", eng::LogLevel::Warning));
    // The parent is checked before anything is built: not even an Awake has run.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(InstantiateTest, DestroyingACopyLeavesTheTemplateAndOtherCopiesIntact) {
    GameObject* first = eng::Instantiate(*car);
    GameObject* second = eng::Instantiate(*car);
    // A handle would read null if destroying the first copy took this component along, where a raw
    // pointer would dangle.
    eng::Handle<Everything> kept = second->GetComponent<Everything>();
    eng::Destroy(first);
    eng::Lifecycle::Main().ProcessDestroyed();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->target.Get(), second->Find("Body/Wheel"));
    // The template still yields its own values after one of its copies has been freed.
    EXPECT_EQ(eng::Instantiate(*car)->GetComponent<Everything>()->count, 3);
}

TEST_F(InstantiateTest, AComponentOncePerSceneStaysOutOfCopiesIntoASceneThatHasOne) {
    auto segment = eng::Template::Parse(
        R"({"name":"Segment","components":[{"type":"Solo"},{"type":"Probe"}]})", "Prefabs/Segment");
    ASSERT_NE(segment, nullptr);
    // As a race controller inside a segment would: every copy builds a track of such copies.
    int starts = 0;
    // Runs inside Start and puts a further copy below the object that is starting. If the rule
    // failed, each copy would start and make the next, and the bound of 4 ends such a chain after
    // three copies. The function captures locals by reference but is stored in a static, so it has
    // to be cleared before the test returns.
    Solo::onStart = [&](Solo& solo) {
        if (++starts < 4) eng::Instantiate(*segment, solo.GetGameObject());
    };
    test::LogCapture log;
    GameObject* first = eng::Instantiate(*segment);
    eng::Lifecycle::Main().RunStarts();
    // The inner copy has no Solo, so nothing starts a second time.
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(first->ChildCount(), 1u);
    GameObject* inner = first->Child(0);
    EXPECT_EQ(inner->GetComponent<Solo>(), nullptr);
    EXPECT_NE(inner->GetComponent<Probe>(), nullptr); // the rest of the copy stands
    EXPECT_EQ(log.Count("Prefabs/Segment: object \"Segment\": Solo may exist only once in a scene and "
                        "\"Segment\" has it; left out",
                        eng::LogLevel::Error),
              1)
        << log.All();

    // Once the scene's own is gone, the next copy brings one again.
    Solo::onStart = nullptr;
    // Solo sits on the object being destroyed. ProcessDestroyed below frees it, which makes room
    // for a new one in the scene.
    eng::Destroy(first);
    eng::Lifecycle::Main().ProcessDestroyed();
    EXPECT_NE(eng::Instantiate(*segment)->GetComponent<Solo>(), nullptr);
}

} // namespace
