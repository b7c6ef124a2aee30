/*
 * Loads scenes at once and asynchronously and checks what is destroyed, what is kept, which scene
 * is active and what gets logged. The scene names refer to files in the test data that the base
 * fixture sets as resource root. A test that depends on deferred work calls EndFrame, which stands
 * in for the frame loop: it advances the clock, finishes destruction and then pumps pending loads.
 */
#include <gtest/gtest.h>

#include "engine/scene/Lifecycle.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::GameObject;
using eng::Handle;
using eng::SceneManager;
using scenetest::CountCalls;
using scenetest::Everything;
using scenetest::Probe;

struct SceneManagerTest : scenetest::SceneTest {
    SceneManager& scenes = SceneManager::Main();
    // What the frame loop does for these in a frame.
    void EndFrame() {
        // The clock goes first because a pump within the frame that started a load is ignored;
        // without a new frame the async operations would not advance.
        eng::Clock::Main().BeginFrame();
        eng::Lifecycle::Main().ProcessDestroyed();
        eng::Resources::PumpNextFrame();
    }
};

TEST_F(SceneManagerTest, LoadingReplacesTheSceneButKeepsObjectsMarkedToStay) {
    ASSERT_TRUE(scenes.LoadScene("Preload"));
    EXPECT_EQ(scenes.ActiveScene().Name(), "Preload");
    GameObject* init = scenes.FindRoot("GameInit");
    ASSERT_NE(init, nullptr);
    eng::DontDestroyOnLoad(init);
    // Handles read as null once their object is destroyed, so they can be asked after the load,
    // when a raw pointer to a destroyed object could not.
    Handle<GameObject> kept = init;
    Handle<GameObject> window = scenes.FindRoot("PreloadWindow");
    GameObject* loose = GameObject::Create("Loose");
    Handle<GameObject> looseHandle = loose;
    std::vector<std::string> changes;
    const int id = scenes.AddActiveSceneChangedListener(
        [&](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });

    ASSERT_TRUE(scenes.LoadScene("Demo"));
    EXPECT_TRUE(window.IsNull());
    EXPECT_TRUE(looseHandle.IsNull());
    EXPECT_EQ(kept.Get(), init);
    EXPECT_EQ(scenes.FindRoot("PreloadWindow"), nullptr);
    EXPECT_EQ(scenes.FindRoot("GameInit"), init);
    EXPECT_EQ(init->GetScene(), &scenes.PersistentScene());
    // The listener was added after Preload became active, so only the change to Demo is recorded.
    EXPECT_EQ(changes, (std::vector<std::string>{"Preload>Demo"}));
    EndFrame();
    // The handles were already null right after the load, but the OnDestroy hooks are counted
    // after EndFrame has processed the destroyed objects.
    EXPECT_EQ(CountCalls("PreloadWindow.OnDestroy"), 1);
    EXPECT_EQ(CountCalls("GameInit.OnDestroy"), 0);
    // GameInit now belongs to the persistent scene and is not among these two roots.
    EXPECT_EQ(scenes.ActiveScene().RootCount(), 2u);
    // The listener captures a local vector by reference and the manager outlives this test, so it
    // must be removed before returning.
    scenes.RemoveActiveSceneChangedListener(id);
}

TEST_F(SceneManagerTest, SceneReferencesReachAcrossRoots) {
    ASSERT_TRUE(scenes.LoadScene("Demo"));
    auto* control = scenes.FindRoot("GameControl")->GetComponent<Everything>();
    EXPECT_EQ(control->target.Get(), scenes.FindRoot("Main Camera"));
    EXPECT_EQ(control->probe.Get(), scenes.Find("Main Camera/Lens")->GetComponent<Probe>());
    // Awake writes its count, a slash and the probe's value: -1 is the default count and 0 the
    // probe's value. An unresolved reference would give "-1/none".
    EXPECT_EQ(control->awakeSaw, "-1/0"); // the camera's probe existed when GameControl woke
}

TEST_F(SceneManagerTest, AMissingOrBrokenSceneLeavesTheActiveOneAlone) {
    ASSERT_TRUE(scenes.LoadScene("Preload"));
    test::LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_TRUE(
        log.Has("@SceneManager->LoadScene no scene \"Nowhere\" (Scenes/Nowhere)", eng::LogLevel::Error));
    EXPECT_FALSE(scenes.LoadScene("Broken"));
    EXPECT_TRUE(log.Has("@Template->Load Scenes/Broken: not valid JSON", eng::LogLevel::Error));
    EXPECT_EQ(scenes.ActiveScene().Name(), "Preload");
    EXPECT_NE(scenes.FindRoot("PreloadWindow"), nullptr);
    EXPECT_FALSE(scenes.ValidateScene("Broken").empty());
    EXPECT_TRUE(scenes.ValidateScene("Demo").empty());
}

TEST_F(SceneManagerTest, AnAsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(scenes.LoadScene("Preload"));
    auto op = scenes.LoadSceneAsync("Demo");
    op->SetAllowSceneActivation(false);
    int completed = 0;
    // A failure adds 100, so a total of 1 proves exactly one callback, and that it reported
    // success.
    op->OnCompleted([&](eng::SceneLoadOperation& done) { completed += done.Failed() ? 100 : 1; });
    EXPECT_EQ(op->Progress(), 0.0f);
    eng::Resources::PumpNextFrame(); // a pump in the same frame does not count
    EXPECT_EQ(op->Progress(), 0.0f);
    EXPECT_EQ(scenes.ActiveScene().Name(), "Preload");

    EndFrame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    // A further frame must not push the held load past 0.9 or activate it.
    EndFrame();
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.ActiveScene().Name(), "Preload");

    // Permission alone does not switch scenes; the switch comes with the next frame's pump.
    op->SetAllowSceneActivation(true);
    EndFrame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scenes.ActiveScene().Name(), "Demo");
    EXPECT_NE(scenes.FindRoot("GameControl"), nullptr);
    // Nothing marked GameInit to stay in this test, so it goes with Preload.
    EXPECT_EQ(scenes.FindRoot("GameInit"), nullptr);
}

TEST_F(SceneManagerTest, AnAsyncLoadOfAMissingSceneFailsOnTheNextFrame) {
    test::LogCapture log;
    auto op = scenes.LoadSceneAsync("Nowhere");
    // A missing scene still returns an operation, which reports the failure a frame later.
    EndFrame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(log.Has("@SceneManager->LoadSceneAsync no scene \"Nowhere\"", eng::LogLevel::Error));
}

TEST_F(SceneManagerTest, KeepingAChildKeepsItsWholeTree) {
    GameObject* root = GameObject::Create("Sound");
    GameObject* player = GameObject::Create("Player", root);
    test::LogCapture log;
    eng::DontDestroyOnLoad(player);
    EXPECT_TRUE(log.Has("is not a root", eng::LogLevel::Warning));
    ASSERT_TRUE(scenes.LoadScene("Demo"));
    // The warning is not a refusal: the child was moved to the persistent scene with its root, so
    // the load leaves both alive.
    EXPECT_EQ(player->GetScene(), &scenes.PersistentScene());
    EXPECT_FALSE(player->IsDestroyed());
}

} // namespace
