/*
 * Checks how scripted input reaches the game. Events queued on the runner are applied to the
 * shared Input before the next frame's hooks run, and the fixture's hook writes one entry to
 * frames for what that frame saw. The tests then compare the whole history at once. Input outlives
 * a test, so it is reset both before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/platform/Input.h"

namespace {

using eng::Input;

// What each frame's hooks saw of the mouse and the space key.
struct HeadlessPlatformTest : ::testing::Test {
    void SetUp() override {
        Input::Main().Reset();
        loop.AddFrameHook([this](float, float) {
            const Input& in = Input::Main();
            std::string frame;
            if (in.GetMouseButtonDown(0)) frame += "down ";
            if (in.GetMouseButton(0)) frame += "held ";
            if (in.GetMouseButtonUp(0)) frame += "up ";
            if (in.GetKeyDown(eng::KeyCode::Space)) frame += "space ";
            frame += std::to_string(static_cast<int>(in.MousePosition().x));
            frames.push_back(frame);
        });
    }
    void TearDown() override { Input::Main().Reset(); }

    eng::FrameLoop loop;
    eng::HeadlessRunner runner{loop};
    std::vector<std::string> frames;
};

TEST_F(HeadlessPlatformTest, QueuedInputArrivesAtTheNextFrameAndItsPressesLastOneFrame) {
    runner.QueueInput([](Input& in) { in.KeyPressed(eng::KeyCode::Space); });
    runner.QueueInput([](Input& in) { in.MouseMoved({7, 0}); });
    runner.RunFrames(2);
    // An event that queues another one: the second arrives a frame later.
    runner.QueueInput([this](Input& in) {
        in.MouseMoved({9, 0});
        runner.QueueInput([](Input& later) { later.KeyReleased(eng::KeyCode::Space); });
    });
    runner.RunFrames(2);
    runner.QueueInput([](Input& in) { in.KeyPressed(eng::KeyCode::Space); });
    runner.Step();
    // The first two events land together in "space 7"; a frame later the key's down flag is gone
    // while the position stays. The nested release arrives in the fourth frame, ahead of the last
    // press.
    EXPECT_EQ(frames, (std::vector<std::string>{"space 7", "7", "9", "9", "space 9"}));
}

TEST_F(HeadlessPlatformTest, AClickPressesInOneFrameAndReleasesInTheNext) {
    runner.Click({40, 60});
    runner.Step();
    // Click() runs two frames itself and Step() adds the third. In the release frame the button no
    // longer counts as held.
    EXPECT_EQ(frames, (std::vector<std::string>{"down held 40", "up 40", "40"}));
    EXPECT_EQ(Input::Main().MousePosition(), glm::vec2(40, 60));
}

} // namespace
