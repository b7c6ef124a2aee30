/*
 * Checks the weak reference to objects and components. A handle reads null from the moment of
 * Destroy, although the memory lasts until ProcessDestroyed frees it, and it stays null when
 * another object takes over the slot. Copies compare and hash by the object they refer to,
 * whatever the static type of the handle.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/scene/Handle.h"
#include "engine/scene/Lifecycle.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using eng::GameObject;
using eng::Handle;
using scenetest::Probe;
using scenetest::SpecialProbe;

struct HandleTest : scenetest::SceneTest {
    // Frees what was destroyed and makes its slots available again.
    void EndFrame() { eng::Lifecycle::Main().ProcessDestroyed(); }
};

TEST_F(HandleTest, ReadsNullOnceDestroyedWhileTheMemoryLastsToTheEndOfTheFrame) {
    GameObject* racer = GameObject::Create("Racer");
    Handle<GameObject> handle = racer;
    ASSERT_EQ(handle.Get(), racer);

    eng::Destroy(racer);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_FALSE(handle);
    // The raw pointer of this frame is still safe to read.
    EXPECT_TRUE(racer->IsDestroyed());
    EXPECT_EQ(racer->Name(), "Racer");
    EndFrame();
    EXPECT_TRUE(handle.IsNull());
}

TEST_F(HandleTest, AReusedSlotDoesNotReviveAStaleHandle) {
    Handle<GameObject> old = GameObject::Create("Old");
    const auto oldId = old.Id();
    eng::Destroy(old.Get());
    EndFrame();
    // The freed slot is the next one given out.
    Handle<GameObject> fresh = GameObject::Create("Fresh");
    // The test proves something only if the slot is really shared. An equal index with unequal
    // handles shows that the index alone does not identify an object.
    ASSERT_EQ(fresh.Id().index, oldId.index);
    EXPECT_TRUE(old.IsNull());
    EXPECT_FALSE(old == fresh);
    EXPECT_EQ(fresh->Name(), "Fresh");
}

TEST_F(HandleTest, AComponentOfADestroyedChildGoesWithItsParent) {
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel", car);
    Handle<Probe> probe = wheel->AddComponent<Probe>();
    Handle<GameObject> wheelHandle = wheel;

    eng::Destroy(car);
    // Only the car was named in Destroy, yet the wheel and its probe read null before the frame
    // ends.
    EXPECT_TRUE(probe.IsNull());
    EXPECT_TRUE(wheelHandle.IsNull());
    EndFrame();
    EXPECT_TRUE(probe.IsNull());
    EXPECT_EQ(scenetest::CountCalls("Wheel.OnDestroy"), 1);
}

TEST_F(HandleTest, ConvertsUpwardsCastsDownwardsAndHashesByIdentity) {
    GameObject* go = GameObject::Create("Go");
    Handle<SpecialProbe> special = go->AddComponent<SpecialProbe>();
    Handle<Probe> plain = go->AddComponent<Probe>();

    Handle<eng::Component> asComponent = special;
    EXPECT_TRUE(asComponent == special);
    EXPECT_EQ(eng::HandleCast<SpecialProbe>(asComponent).Get(), special.Get());
    // A cast to a type the component does not have gives a null handle, not a wrong pointer.
    EXPECT_TRUE(eng::HandleCast<SpecialProbe>(Handle<eng::Component>(plain)).IsNull());

    // Three entries but two components: the first and last both refer to the special one.
    std::unordered_set<Handle<eng::Component>> set{asComponent, plain, Handle<eng::Component>(special)};
    EXPECT_EQ(set.size(), 2u);
    // Pins the size, so another member in Handle would fail here.
    EXPECT_EQ(sizeof(Handle<GameObject>), 8u);
}

} // namespace
