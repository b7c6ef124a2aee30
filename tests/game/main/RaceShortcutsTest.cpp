/*
 * Checks the keys and taps that start a race, choose the player's shape and restart after the end.
 * The fixture sets up a race with two shapes and counts the onChanged calls; Press plays a single
 * input frame by hand, and the race state is then read from the race control.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "game/main/RaceShortcuts.h"
#include "game/race/ShapeRaceFixture.h"
#include "game/vehicles/PlayerControl.h"

namespace {

using eng::Input;
using eng::KeyCode;
using PCT = PlayerControlType;
using PT = PlayerType;

struct RaceShortcutsTest : test::ShapeRaceFixture {
    void SetUp() override {
        ShapeRaceFixture::SetUp();
        // Input::Main() is shared by the whole process, so keys left over from another test would
        // count here; TearDown clears it again.
        Input::Main().Reset();
        Race("100", "2,1"); // buttons: Car, Boat
        shortcuts = std::make_unique<RaceShortcuts>();
        shortcuts->onChanged = [this] { ++changes; };
    }
    void TearDown() override {
        Input::Main().Reset();
        ShapeRaceFixture::TearDown();
    }
    // One frame in which `key` went down.
    void Press(KeyCode key) {
        // The order matters: a new frame, the key down, then the Update that reads it. Releasing
        // it afterwards makes the next Press of the same key a new one.
        Input::Main().BeginFrame();
        Input::Main().KeyPressed(key);
        shortcuts->Update();
        Input::Main().KeyReleased(key);
    }

    std::unique_ptr<RaceShortcuts> shortcuts;
    int changes = 0;
};

TEST_F(RaceShortcutsTest, SpaceOrATapStartsTheWaitingRaceOnce) {
    Press(KeyCode::Space);
    EXPECT_EQ(gc->GameState(), GameProcessState::Start);
    EXPECT_EQ(changes, 1);
    Press(KeyCode::Space);
    shortcuts->Tap();
    shortcuts->Update();
    EXPECT_EQ(changes, 1) << "a running race is not started again";

    // A new race and shortcuts without an onChanged callback, so the tap alone starts it and the
    // callback may be left unset.
    Race("100", "2,1");
    RaceShortcuts tapped;
    tapped.Tap();
    tapped.Update();
    EXPECT_EQ(gc->GameState(), GameProcessState::Start);
}

TEST_F(RaceShortcutsTest, NumberKeysChooseTheLevelsShapesInButtonOrder) {
    Press(KeyCode::Space);
    const auto shapes = gc->GetAllPlayerTypeList();
    ASSERT_EQ(shapes, (std::vector<PT>{PT::Car, PT::Boat}));
    // Keys count from 1, so with two shapes 1 and 2 choose, while 3 and 0 fall outside and leave
    // the choice at None.
    Press(static_cast<KeyCode>('3')); // no third button
    Press(static_cast<KeyCode>('0'));
    EXPECT_EQ(gc->GetPlayer(PCT::Normal)->ChangePlayerType(), PT::None);
    Press(static_cast<KeyCode>('2'));
    EXPECT_EQ(gc->GetPlayer(PCT::Normal)->ChangePlayerType(), PT::Boat);
    EXPECT_EQ(gc->GetPlayer(PCT::Ai_1)->ChangePlayerType(), PT::None) << "only the player's racer";
}

TEST_F(RaceShortcutsTest, AfterTheEndATapRestartsOnlyOnceTheResultIsShown) {
    Press(KeyCode::Space);
    runner.RunFrames(2);
    Put(PCT::Normal, gc->EndRoadPos().z + 5.0f); // on the end segment
    ASSERT_TRUE(runner.RunUntil([&] { return gc->GameState() == GameProcessState::End; }, 20));
    Press(KeyCode::Space);
    EXPECT_EQ(gc->GameState(), GameProcessState::End) << "the finish is still to come";
    // From here Space works again, one step per press: End to WaitStart, then WaitStart to Start.
    shortcuts->FinishShown();
    Press(KeyCode::Space);
    EXPECT_EQ(gc->GameState(), GameProcessState::WaitStart);
    ASSERT_NE(gc->GetPlayer(PCT::Normal), nullptr);
    EXPECT_EQ(gc->GetPlayer(PCT::Normal)->GetPlayerType(), PT::Player) << "a fresh race on foot";
    Press(KeyCode::Space);
    EXPECT_EQ(gc->GameState(), GameProcessState::Start);
}

} // namespace
