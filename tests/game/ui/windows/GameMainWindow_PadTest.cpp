// A game pad on the race screen, headless: its buttons go through the toolkit's input to the
// same handlers as the keys and the taps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/FrameLoop.h"
#include "game/app/SettingModel.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "game/vehicles/PlayerControl.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GList.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"

namespace {

using PB = eng::PadButton;

// Presses pad buttons on the race screen and in a window over it, and checks that they reach the
// same race controller, shape buttons and focus as keys and taps do. What a button does depends on
// the moment: B chooses a shape in a race, closes an open window, and does nothing between races.
// The pad count and the rumble handler belong to the shared main input, so they are taken back
// after each test.
class GameMainWindowPadTest : public RaceScreenFixture {
protected:
    GameControl& Control() const { return *GameControl::inst(); }
    PlayerType Changing() const { return Control().GetPlayer(PlayerControlType::Normal)->ChangePlayerType(); }
    // Runs after the test body has ended, when the vector that the rumble handler captured by
    // reference is gone; the handler must not outlive it.
    void TearDown() override {
        eng::Input::Main().SetRumbleHandler(nullptr);
        eng::Input::Main().SetPadsConnected(0);
    }
};

TEST_F(GameMainWindowPadTest, StartStartsTheFaceButtonsChooseShapesAndBackLeavesTheRace) {
    Launch(1);
    std::vector<float> rumbles;
    eng::Input::Main().SetPadsConnected(1);
    // Keeps the strength of each rumble and drops the second argument; the test uses just the
    // number of entries.
    eng::Input::Main().SetRumbleHandler([&](float strength, float) { rumbles.push_back(strength); });

    PressPad(PB::B);
    EXPECT_EQ(Control().GameState(), GameProcessState::WaitStart) << "B between races is no back button";
    EXPECT_FALSE(game->Loop().QuitRequested());
    PressPad(PB::Start);
    ASSERT_EQ(Control().GameState(), GameProcessState::Start);
    const auto shapes = Control().GetAllPlayerTypeList();
    const auto buttons = Screen().ChangeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->lblKey->Text(), "A") << "the pad's glyphs while the pad is in use";
    EXPECT_EQ(buttons[1]->lblKey->Text(), "B");

    ASSERT_NE(shapes[0], PlayerType::Player) << "the racer starts on foot: the first shape is another";
    PressPad(PB::A);
    EXPECT_EQ(Changing(), shapes[0]) << "A is the first shape button in a race";
    EXPECT_EQ(buttons[0]->ctrlState->SelectedIndex(), 1) << "marked as a tap marks it";
    EXPECT_EQ(rumbles.size(), 1u) << "a shape change rumbles";

    Press(eng::KeyCode::Space);
    EXPECT_EQ(buttons[0]->lblKey->Text(), "1") << "the keys' hints come back with the keyboard";

    SettingModel::inst().SetVibrationOpen(false);
    // Called on the controller directly, followed by 0.1 s of game time, where the touch test lets
    // 2 s pass between two shape changes.
    Control().OnDestroyEventComplete(PlayerControlType::Normal);
    RunSeconds(0.1);
    PressPad(PB::B);
    EXPECT_EQ(Changing(), shapes[1]) << "B is the second shape button in a race";
    // Still the one entry from the A press, made before the setting was switched off.
    EXPECT_EQ(rumbles.size(), 1u) << "no rumble with the vibration switched off";

    PressPad(PB::Back);
    EXPECT_EQ(Control().GameState(), GameProcessState::WaitStart) << "Back is the back button";
    EXPECT_TRUE(Main().lblStartGame->Visible());
}

TEST_F(GameMainWindowPadTest, TheDpadMovesAVisibleFocusThatAPressesAndBClosesTheWindow) {
    Launch(3);
    uikit::GRoot& root = uikit::GRoot::Inst();
    bool reached = false;
    // Up on even turns and right on odd ones, so the focus climbs in steps towards the gear and
    // stops on reaching it; eight presses are the limit.
    for (int i = 0; i < 8 && !reached; ++i) {
        PressPad(i % 2 ? PB::DpadRight : PB::DpadUp);
        reached = root.PadFocus() == Main().btnSetting;
    }
    ASSERT_TRUE(reached) << "the gear is reachable with the d-pad";
    PressPad(PB::A);
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::SETTING); }, 2.0)) << "A taps the gear";
    EXPECT_EQ(Control().GameState(), GameProcessState::WaitStart) << "the tap went to the button, not the start";
    PressPad(PB::B);
    EXPECT_TRUE(RunUntil([] { return !WindowManager::IsOpened(WindowId::SETTING); }, 2.0)) << "B closes it";
}

} // namespace
