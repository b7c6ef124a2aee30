/*
 * Checks how the input relay turns mouse and touch events into begin, move and end callbacks. The
 * fixture hooks the three callbacks to a list of short texts, and Frame queues platform events and
 * steps one frame, so the list shows what each frame reported and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/InputManager.h"

namespace {

using eng::Input;

struct InputManagerTest : ::testing::Test {
    void SetUp() override {
        eng::SceneManager::Main().UnloadAll();
        Input::Main().Reset();
        auto& relay = InputManager::inst();
        // The callbacks capture the fixture, so they must not be called once it is gone.
        relay.onTouchBegin = [this](glm::vec2 p) { calls.push_back("begin " + Text(p)); };
        relay.onTouchMove = [this](glm::vec2 p) { calls.push_back("move " + Text(p)); };
        relay.onTouchEnd = [this](glm::vec2 p) { calls.push_back("end " + Text(p)); };
        // Lets the relay go through one frame first; anything it reports then is thrown away.
        runner.Step();
        calls.clear();
    }
    void TearDown() override {
        // The touch switch is static and would otherwise carry over into the mouse tests.
        InputManager::SetUseTouch(false);
        Input::Main().Reset();
        eng::SceneManager::Main().UnloadAll();
    }
    // Cuts off fractions, so the tests use whole coordinates.
    static std::string Text(glm::vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
    // One frame with these platform events before it.
    template <class F> void Frame(F events) {
        runner.QueueInput(events);
        runner.Step();
    }

    eng::FrameLoop loop;
    // Declared after `loop`, because members are built in this order and the runner needs the
    // loop.
    eng::HeadlessRunner runner{loop};
    std::vector<std::string> calls;
};

TEST_F(InputManagerTest, TheRelayLivesOnItsOwnPersistentObject) {
    InputManager& relay = InputManager::inst();
    EXPECT_EQ(&InputManager::inst(), &relay);
    EXPECT_EQ(relay.GetGameObject()->Name(), "InputManager");
    const auto& kept = eng::SceneManager::Main().PersistentScene();
    bool persistent = false;
    for (size_t i = 0; i < kept.RootCount(); ++i) persistent |= kept.Root(i) == relay.GetGameObject();
    EXPECT_TRUE(persistent) << "it survives scene loads";
}

TEST_F(InputManagerTest, AClickBeginsAndMovesInOneFrameThenMovesWhileHeldThenEnds) {
    // The pressing frame yields both a begin and a move at the same point; the releasing frame
    // yields an end alone.
    Frame([](Input& in) { in.MousePressed(0, {10, 20}); });
    Frame([](Input& in) { in.MouseMoved({12, 22}); });
    Frame([](Input& in) { in.MouseReleased(0, {12, 22}); });
    Frame([](Input&) {});
    Frame([](Input& in) { in.MousePressed(1, {5, 5}); }); // only the left button counts
    EXPECT_EQ(calls, (std::vector<std::string>{"begin 10,20", "move 10,20", "move 12,22", "end 12,22"}));
}

TEST_F(InputManagerTest, OnTouchScreensTheFirstFingerIsFollowedAndAStillFingerSaysNothing) {
    InputManager::SetUseTouch(true);
    Frame([](Input& in) { in.TouchBegan(1, {100, 200}); });
    // The finger is down but still, so this frame adds nothing; nor does a touch add a move to its
    // first frame, as a click does.
    Frame([](Input&) {});
    Frame([](Input& in) {
        in.TouchMoved(1, {110, 210});
        // A second finger lands while the first is followed, and its position must not show up in
        // the calls.
        in.TouchBegan(2, {300, 300});
    });
    Frame([](Input& in) { in.TouchEnded(1, {110, 210}); });
    EXPECT_EQ(calls, (std::vector<std::string>{"begin 100,200", "move 110,210", "end 110,210"}));
}

} // namespace
