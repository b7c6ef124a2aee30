/*
 * Drives Input by hand the way a platform layer would: BeginFrame opens a frame, the event calls
 * follow, and the getters are read in between. Down and up answers belong to the frame of their
 * event and are cleared by the next BeginFrame, while held state lasts until a release or Reset.
 * Each test has its own Input, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"

namespace {

using eng::Input;
using eng::KeyCode;
using eng::TouchPhase;

TEST(InputTest, KeyDownAndUpLastOneFrameWhileHeldLasts) {
    Input input;
    input.BeginFrame();
    input.KeyPressed(KeyCode::Space);
    input.KeyPressed(KeyCode::Space); // repeat while held is not a second press
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.AnyKeyDown());

    // With no event after this call, a change in the answers comes from BeginFrame alone.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));

    input.BeginFrame();
    input.KeyReleased(KeyCode::Space);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));

    // A release without a press, and codes out of range, change nothing.
    input.KeyReleased(KeyCode::A);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::A));
    input.KeyPressed(static_cast<KeyCode>(100000));
    EXPECT_FALSE(input.AnyKeyDown());
    // A negative code must be caught as well as one that is too large, or it would index before
    // the start of a table.
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(-1)));
}

TEST(InputTest, MouseButtonFollowsPressAndReleaseWithPosition) {
    Input input;
    input.BeginFrame();
    input.MousePressed(0, {10, 20});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));

    // Ends the press edge but not the hold, as with keys; the release below also moves the
    // pointer, from 30, 40 to 31, 41.
    input.BeginFrame();
    input.MouseMoved({30, 40});
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    input.MouseReleased(0, {31, 41});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(31, 41));
    EXPECT_FALSE(input.GetMouseButton(7)); // unknown buttons read as up
}

TEST(InputTest, FirstTouchGoesThroughItsPhasesAndLaterFingersAreIgnored) {
    Input input;
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    input.TouchBegan(1, {5, 5});
    input.TouchMoved(1, {6, 6}); // moving in the frame it began keeps Began
    input.TouchBegan(2, {100, 100});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch().fingerId, 1);
    EXPECT_EQ(input.GetTouch().position, glm::vec2(6, 6));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Stationary);
    // Finger 2 is still down but was never taken up, so its move must not turn the followed touch
    // from Stationary to Moved.
    input.TouchMoved(2, {200, 200});
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Stationary);
    input.TouchMoved(1, {8, 9});
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Moved);

    input.BeginFrame();
    input.TouchEnded(1, {9, 9});
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Ended);
    // A lifted finger still counts for the rest of its frame, so that game code can see Ended; the
    // next BeginFrame drops it.
    EXPECT_EQ(input.TouchCount(), 1);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    // After the first finger lifted, a new one is followed.
    input.TouchBegan(3, {1, 1});
    EXPECT_EQ(input.GetTouch().fingerId, 3);
}

TEST(InputTest, ResetReleasesEverythingHeld) {
    Input input;
    input.KeyPressed(KeyCode::Left);
    input.MousePressed(1, {0, 0});
    input.TouchBegan(1, {0, 0});
    // Clears the down edges first, so the up edges below can only come from Reset.
    input.BeginFrame();
    input.Reset();
    EXPECT_FALSE(input.GetKey(KeyCode::Left));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Left));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    // Reset reports the touch as Canceled, not Ended, so it can be told from a finger that was
    // lifted.
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Canceled);
}

} // namespace
