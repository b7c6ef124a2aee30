/*
 * Checks the object tree: lookup by name and path, component search, activation, reparenting,
 * adding components and passing on contacts. Probes write each hook they receive to the shared
 * list Calls(), and the tests compare that list in order, so a hook that is extra, absent or out
 * of place fails. Destroy hides an object from lookups at once, but it leaves its parent only when
 * ProcessDestroyed runs.
 */
#include <gtest/gtest.h>

#include "engine/scene/Lifecycle.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::GameObject;
using scenetest::Calls;
using scenetest::Probe;
using scenetest::SpecialProbe;
using Strings = std::vector<std::string>;

struct GameObjectTest : scenetest::SceneTest {
    // A: [B: [D], C], with a probe on each, tagged by name.
    GameObject* a = nullptr;
    GameObject *b = nullptr, *c = nullptr, *d = nullptr;
    // Adding a probe to an active object runs its Awake and OnEnable at once. The list is cleared
    // last, so that a test sees only the calls it causes itself.
    void Build() {
        a = GameObject::Create("A");
        b = GameObject::Create("B", a);
        c = GameObject::Create("C", a);
        d = GameObject::Create("D", b);
        for (GameObject* o : {a, b, c, d}) o->AddComponent<Probe>();
        Calls().clear();
    }
};

TEST_F(GameObjectTest, FindsChildrenByNameAndByPathSkippingDestroyedOnes) {
    Build();
    GameObject* twin = GameObject::Create("B", a);
    EXPECT_EQ(a->FindChild("B"), b); // the first of that name
    EXPECT_EQ(a->Find("B/D"), d);
    EXPECT_EQ(a->Find("C/D"), nullptr);
    // An empty path finds nothing, not the object itself.
    EXPECT_EQ(a->Find(""), nullptr);
    // A path given to the scene manager starts with the name of the root, while GameObject::Find
    // starts below the object it is called on.
    EXPECT_EQ(eng::SceneManager::Main().Find("A/B/D"), d);
    EXPECT_EQ(d->Path(), "A/B/D");

    eng::Destroy(b);
    EXPECT_EQ(a->FindChild("B"), twin);
    EXPECT_EQ(a->ChildCount(), 3u); // still in place until the end of the frame
    eng::Lifecycle::Main().ProcessDestroyed();
    EXPECT_EQ(a->ChildCount(), 2u);
    // The children were B, C and the twin; with B gone, C is 0 and the twin moves from 2 to 1.
    EXPECT_EQ(twin->SiblingIndex(), 1u);
}

TEST_F(GameObjectTest, ComponentsInChildrenComeDepthFirstAndHonourInactiveObjects) {
    Build();
    // Each probe carries the first letter of its object, which names() below joins into one word
    // in the order found.
    for (GameObject* o : {a, b, c, d}) o->GetComponent<Probe>()->value = static_cast<int>(o->Name()[0]);
    d->AddComponent<SpecialProbe>()->value = 'S';
    auto names = [](const std::vector<Probe*>& probes) {
        std::string out;
        for (auto* p : probes) out += static_cast<char>(p->value);
        return out;
    };
    // D and its second probe S come before C because the branch of B is finished first. Order of
    // creation would give ABCDS.
    EXPECT_EQ(names(a->GetComponentsInChildren<Probe>()), "ABDSC");
    EXPECT_EQ(d->GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(a->GetComponentInChildren<SpecialProbe>()->value, 'S');

    // D keeps its own active flag, yet it drops out along with B above it.
    b->SetActive(false);
    EXPECT_EQ(names(a->GetComponentsInChildren<Probe>()), "AC");
    EXPECT_EQ(names(a->GetComponentsInChildren<Probe>(true)), "ABDSC");
    EXPECT_EQ(a->GetComponentInChildren<SpecialProbe>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<SpecialProbe>(true), nullptr);
    // Disabled components are found; destroyed ones are not.
    a->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(names(a->GetComponentsInChildren<Probe>()), "AC");
    // No ProcessDestroyed follows: a destroyed component is left out of searches at once.
    eng::Destroy(c->GetComponent<Probe>());
    EXPECT_EQ(names(a->GetComponentsInChildren<Probe>()), "A");
}

TEST_F(GameObjectTest, ActivationTellsEveryComponentBelowOnceEachWay) {
    Build();
    b->SetActive(false);
    EXPECT_EQ(Calls(), (Strings{"B.OnDisable", "D.OnDisable"}));
    EXPECT_FALSE(d->ActiveInHierarchy());
    EXPECT_TRUE(d->ActiveSelf());

    Calls().clear();
    d->SetActive(false); // under an inactive parent: nothing runs or stops
    b->SetActive(true);
    // D stays silent because its own flag was switched off while B was inactive.
    EXPECT_EQ(Calls(), (Strings{"B.OnEnable"}));

    Calls().clear();
    d->GetComponent<Probe>()->SetEnabled(false);
    d->SetActive(true); // active, but its component is disabled
    // Of these three steps only this one makes both conditions true, an active object and an
    // enabled component, so there is a single OnEnable.
    d->GetComponent<Probe>()->SetEnabled(true);
    EXPECT_EQ(Calls(), (Strings{"D.OnEnable"}));
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveObjectDisablesAndAnActiveOneEnables) {
    Build();
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    // D itself stays active; the new parent alone decides that its probe stops. Shelf has no probe
    // and adds no calls.
    ASSERT_TRUE(d->SetParent(shelf));
    EXPECT_EQ(Calls(), (Strings{"D.OnDisable"}));
    EXPECT_EQ(b->ChildCount(), 0u);
    ASSERT_TRUE(d->SetParent(c));
    // The list was not cleared in between, so the first OnDisable is still in it.
    EXPECT_EQ(Calls(), (Strings{"D.OnDisable", "D.OnEnable"}));
    EXPECT_EQ(c->Child(0), d);
}

TEST_F(GameObjectTest, SetParentRefusesCyclesAndDestroyedParents) {
    Build();
    test::LogCapture log;
    // D lies below B, which lies below A. Accepting this would close a ring cut off from the
    // scene.
    EXPECT_FALSE(a->SetParent(d));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_TRUE(log.Has("cannot go below itself", eng::LogLevel::Error));
    EXPECT_EQ(d->Parent(), b);

    eng::Destroy(c);
    EXPECT_FALSE(d->SetParent(c));
    EXPECT_EQ(GameObject::Create("Late", c), nullptr);
    EXPECT_EQ(c->AddComponent<Probe>(), nullptr);
    // One warning each from SetParent, Create and AddComponent. The refused cycles above were
    // logged as errors with another text and do not count.
    EXPECT_EQ(log.Count("is destroyed", eng::LogLevel::Warning), 3);
}

TEST_F(GameObjectTest, AddingToALiveObjectAwakensAtOnceAndStartsOnFirstRun) {
    GameObject* go = GameObject::Create("Go");
    go->SetActive(false);
    // Awake does not wait for the object to become active, but OnEnable does.
    Probe* p = go->AddComponent<Probe>();
    EXPECT_EQ(Calls(), (Strings{"Go.Awake"}));
    EXPECT_FALSE(p->IsActiveAndEnabled());
    go->SetActive(true);
    EXPECT_TRUE(p->IsActiveAndEnabled());
    eng::Lifecycle::Main().RunStarts();
    go->SetActive(false);
    go->SetActive(true);
    // Start has run already, so switching the object off and on brings a second OnEnable and no
    // second Start.
    eng::Lifecycle::Main().RunStarts();
    EXPECT_EQ(Calls(), (Strings{"Go.Awake", "Go.OnEnable", "Go.Start", "Go.OnDisable", "Go.OnEnable"}));
}

TEST_F(GameObjectTest, AddComponentByRegisteredName) {
    GameObject* go = GameObject::Create("Go");
    test::LogCapture log;
    // The call by name knows the type only at run time, so the cast checks what was really made.
    EXPECT_NE(dynamic_cast<Probe*>(go->AddComponent("Probe")), nullptr);
    EXPECT_EQ(go->AddComponent("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Has("unknown component type \"NoSuchThing\"", eng::LogLevel::Error));
}

TEST_F(GameObjectTest, ContactsReachTheRunningComponentsOfTheObject) {
    GameObject* racer = GameObject::Create("Racer");
    racer->AddComponent<Probe>();
    racer->AddComponent<Probe>()->SetEnabled(false);
    GameObject* wall = GameObject::Create("Wall");
    Probe* wallProbe = wall->AddComponent<Probe>();
    Calls().clear();
    racer->SendContact(eng::ContactKind::TriggerEnter, wallProbe);
    // One line for two probes: the disabled one is passed over. The wall hears nothing either, as
    // SendContact tells only the object it is called on.
    EXPECT_EQ(Calls(), (Strings{"Racer.OnTriggerEnter:Wall"}));
}

} // namespace
