/*
 * Checks the order in which hooks run over a frame: starts, updates, late updates, and destruction
 * at the end. Probes note each hook in Calls() and can run a function from inside it, which lets a
 * test destroy or throw in the middle of a walk. The later tests cover components without frame
 * hooks, which the walks skip, and make sure that neighbours and newcomers are still reached in
 * hierarchy order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Lifecycle.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::GameObject;
using eng::Lifecycle;
using scenetest::Calls;
using scenetest::CallsWith;
using scenetest::CountCalls;
using scenetest::Probe;
using Strings = std::vector<std::string>;

struct LifecycleTest : scenetest::SceneTest {
    Lifecycle& life = Lifecycle::Main();
    // The probe comes back already awake and enabled, so Awake and OnEnable are in the list before
    // the first frame.
    Probe* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Probe>();
    }
    // The order matters: starts precede updates, and ProcessDestroyed comes last, so raw pointers
    // to objects destroyed in this frame can be read until then.
    void Frame() {
        life.RunStarts();
        life.RunUpdate();
        life.RunLateUpdate();
        life.ProcessDestroyed();
    }
};

TEST_F(LifecycleTest, ObjectsDestroyedDuringAFrameGetNoLaterHooksAndGoAtItsEnd) {
    Probe* killer = Make("Killer");
    Probe* victim = Make("Victim");
    Make("Child", victim->GetGameObject());
    // Killer was made first and is updated first, so Victim is gone before its own turn in the
    // same walk.
    killer->on = [victim](Probe&, const std::string& hook) {
        if (hook == "Update") eng::Destroy(victim->GetGameObject());
    };
    Frame();
    EXPECT_EQ(CountCalls("Victim.Update"), 0);
    EXPECT_EQ(CountCalls("Victim.LateUpdate"), 0);
    EXPECT_EQ(CallsWith("Victim."), (Strings{"Victim.Awake", "Victim.OnEnable", "Victim.Start",
                                             "Victim.OnDisable", "Victim.OnDestroy"}));
    // The whole tree: every OnDisable, then every OnDestroy, parents first.
    const Strings tail(Calls().end() - 4, Calls().end());
    // The last four calls come from ProcessDestroyed. OnDisable finishes for the whole tree before
    // the first OnDestroy, so an OnDestroy meets no object of its tree still enabled.
    EXPECT_EQ(tail, (Strings{"Victim.OnDisable", "Child.OnDisable", "Victim.OnDestroy", "Child.OnDestroy"}));
    EXPECT_EQ(eng::SceneManager::Main().FindRoot("Victim"), nullptr);
    EXPECT_EQ(eng::SceneManager::Main().ActiveScene().RootCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingEveryChildByIndexReachesThemAll) {
    GameObject* track = GameObject::Create("Track");
    for (int i = 0; i < 5; ++i) Make("Seg" + std::to_string(i), track);
    // Works only because destroyed children keep their place until ProcessDestroyed. If they left
    // at once, the rest would move up and the loop would reach just Seg0, Seg2 and Seg4.
    for (size_t i = 0; i < track->ChildCount(); ++i) eng::Destroy(track->Child(i));
    life.ProcessDestroyed();
    EXPECT_EQ(track->ChildCount(), 0u);
    EXPECT_EQ(CallsWith("OnDestroy").size(), 5u);
}

TEST_F(LifecycleTest, WhatOnDestroyDestroysGoesInTheSamePass) {
    Probe* first = Make("First");
    Probe* second = Make("Second");
    // Adds to the pending list while ProcessDestroyed is working on it. The pass has to go on
    // until the list is empty, or Second would last another frame.
    first->on = [second](Probe&, const std::string& hook) {
        if (hook == "OnDestroy") eng::Destroy(second->GetGameObject());
    };
    eng::Destroy(first->GetGameObject());
    eng::Destroy(first->GetGameObject()); // twice is once
    life.ProcessDestroyed();
    EXPECT_EQ(CountCalls("First.OnDestroy"), 1);
    EXPECT_EQ(CountCalls("Second.OnDestroy"), 1);
    EXPECT_EQ(life.PendingDestroyCount(), 0u);
    EXPECT_EQ(eng::SceneManager::Main().ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, AChildDestroyedBeforeItsParentIsFreedOnce) {
    GameObject* parent = GameObject::Create("Parent");
    Probe* child = Make("Child", parent);
    // The probe is covered three times: by itself, through its object, and through the parent. It
    // must still get one OnDestroy and be freed once.
    eng::Destroy(child); // the component alone first
    eng::Destroy(child->GetGameObject());
    eng::Destroy(parent);
    life.ProcessDestroyed();
    EXPECT_EQ(CountCalls("Child.OnDestroy"), 1);
    EXPECT_EQ(eng::SceneManager::Main().ActiveScene().RootCount(), 0u);
}

// The single-instance pattern of the start-up components: a later copy destroys itself.
struct Single : Probe {
    // Static, so it outlasts a test. As a handle it reads null once its object is gone, where a
    // raw pointer would dangle.
    static inline eng::Handle<Single> instance;
    void Awake() override {
        // Keeps the call in the list; without it the override would leave Awake unrecorded.
        Probe::Awake();
        if (instance)
            eng::Destroy(GetGameObject());
        else
            instance = this;
    }
};

TEST_F(LifecycleTest, DestroyingADuplicateInAwakeStopsItBeforeOnEnable) {
    Single::instance.Reset();
    Single* first = GameObject::Create("Init")->AddComponent<Single>();
    // Destroys itself inside AddComponent, which still returns the component. It can be read until
    // the Frame below frees it, so IsDestroyed is checked before that.
    Single* second = GameObject::Create("Init2")->AddComponent<Single>();
    EXPECT_TRUE(second->IsDestroyed());
    Frame();
    // As OnEnable never ran, there is no OnDisable to match it.
    EXPECT_EQ(CallsWith("Init2."), (Strings{"Init2.Awake", "Init2.OnDestroy"}));
    EXPECT_EQ(Single::instance.Get(), first);
    EXPECT_EQ(CountCalls("Init.Start"), 1);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
    // Made before Good, so the exception is thrown while Good is still waiting for its turn.
    Probe* bad = Make("Bad");
    Make("Good");
    bad->on = [](Probe&, const std::string& hook) {
        if (hook == "Update") throw std::runtime_error("boom");
    };
    test::LogCapture log;
    Frame();
    EXPECT_EQ(CountCalls("Good.Update"), 1);
    // The message names the hook, the component type and the object, and ends with the text of the
    // exception.
    EXPECT_TRUE(log.Has("@Lifecycle->Update Probe on \"Bad\": boom", eng::LogLevel::Exception));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenEnabledLate) {
    Probe* p = Make("P");
    p->SetEnabled(false);
    Frame();
    EXPECT_EQ(CountCalls("P.Start"), 0);
    p->SetEnabled(true);
    Frame();
    Frame();
    // Awake, OnEnable and OnDisable come before the first frame, which adds nothing. Then follow
    // OnEnable and Start, and Update with LateUpdate in each of two frames: 3 + 2 + 4 = 9.
    EXPECT_EQ(CallsWith("P.").size(), 9u);
    EXPECT_EQ(CallsWith("P.S"), (Strings{"P.Start"}));
    const Strings order = CallsWith("P.");
    // Skips the three calls made before the first frame. Start falls between the late OnEnable and
    // the first Update.
    EXPECT_EQ(Strings(order.begin() + 3, order.begin() + 6), (Strings{"P.OnEnable", "P.Start", "P.Update"}));
}

// A component that only starts: its frame hooks are the do-nothing defaults.
class Quiet : public eng::Component {};

TEST_F(LifecycleTest, FrameWalksSkipDefaultHooksAndKeepHierarchyOrder) {
    // Quiet components between the probes drop out of the walks after their first frame;
    // the probes, old and new, keep hierarchy order.
    Probe* a = Make("A");
    GameObject::Create("Q1", a->GetGameObject())->AddComponent<Quiet>();
    Make("B", a->GetGameObject());
    GameObject::Create("Q2")->AddComponent<Quiet>();
    Frame();
    Frame();
    Probe* c = Make("C", a->GetGameObject()); // joins after B, before the old root Q2
    // A quiet component on the same object must not take the probe beside it out of the walk.
    c->GetGameObject()->AddComponent<Quiet>();
    Calls().clear();
    Frame();
    // The dot matters: LateUpdate contains Update but not ".Update".
    EXPECT_EQ(CallsWith(".Update"), (Strings{"A.Update", "B.Update", "C.Update"}));
    a->SetEnabled(false);
    Calls().clear();
    Frame();
    // Disabling the component of A does not touch the objects below it, so B and C keep running.
    EXPECT_EQ(CallsWith(".Update"), (Strings{"B.Update", "C.Update"}));
    a->SetEnabled(true);
    Calls().clear();
    Frame();
    // Once enabled again, A has its old place at the front and is not appended at the end.
    EXPECT_EQ(CallsWith("LateUpdate"), (Strings{"A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, WhatJoinsATreeOfQuietComponentsGetsItsHooks) {
    // A tree whose components all turned out quiet is passed over by the walks; a component
    // or child added deep inside it, or moved into it, is walked all the same.
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Quiet>();
    GameObject* mid = GameObject::Create("Mid", root);
    mid->AddComponent<Quiet>();
    GameObject* leaf = GameObject::Create("Leaf", mid);
    leaf->AddComponent<Quiet>();
    Probe* outside = Make("Outside");
    // Hides the fixture's Frame to include the fixed update walk as well. The member is reached
    // through this->, since the bare name means the lambda here.
    auto Frame = [this] {
        life.RunFixedUpdate();
        this->Frame();
    };
    Frame();
    Frame();
    Make("Elsewhere"); // a walk after the quiet ones are known
    Frame();

    leaf->AddComponent<Probe>();
    Calls().clear();
    Frame();
    Frame();
    // Two frames, two updates: the new probe is picked up in the first frame after it joins.
    EXPECT_EQ(CountCalls("Leaf.Update"), 2);

    GameObject* quiet = GameObject::Create("Quiet2", root);
    quiet->AddComponent<Quiet>();
    Frame();
    Frame();
    Make("Elsewhere2");
    Frame();
    Make("Child", quiet);
    // Outside was a root and had its place in the walks. Moving it must make the quiet branch
    // count again and also change its turn.
    ASSERT_TRUE(outside->GetGameObject()->SetParent(quiet));
    Calls().clear();
    Frame();
    // Root's tree comes first: Leaf under Mid, then Child and Outside under Quiet2 in the order
    // they joined. The roots Elsewhere and Elsewhere2 follow, although Outside is older than both.
    EXPECT_EQ(CallsWith(".Update"),
              (Strings{"Leaf.Update", "Child.Update", "Outside.Update", "Elsewhere.Update", "Elsewhere2.Update"}));
}

} // namespace
