// The shape buttons over a real race: the guide finger follows the race's pointing, and a
// button the list kept from an earlier race shows its new shape without a spin.
#include <gtest/gtest.h>

#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGuideFingerCom.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "uikit/Controller.h"

namespace {

// Plays on the real race screen, sending the race's guide messages by hand.
class UIChangeShapeBtnTest : public RaceScreenFixture {};

TEST_F(UIChangeShapeBtnTest, TheGuideFingerShowsOnTheButtonOfThePointedShapeUntilAShapeIsChosen) {
    Launch(2);
    Click(Main().frmClick);
    const auto buttons = Screen().ChangeButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Reads the fingers in button order, so one comparison also proves that the other buttons show
    // none.
    auto fingers = [&] {
        std::vector<bool> shown;
        for (auto* b : buttons) shown.push_back(b->guideFinger->Visible());
        return shown;
    };
    EXPECT_EQ(fingers(), (std::vector<bool>{false, false, false}));
    // The payload is the shape pointed at, taken from the button itself, so the test holds
    // whatever shapes this race deals out.
    Message::Send(MsgType::CHANGE_GUIDE, buttons[2]->ChangePlayerType());
    EXPECT_EQ(fingers(), (std::vector<bool>{false, false, true}));
    // No button carries this shape, so the message puts every finger away.
    Message::Send(MsgType::CHANGE_GUIDE, PlayerType::None);
    EXPECT_EQ(fingers(), (std::vector<bool>{false, false, false}));
    Message::Send(MsgType::CHANGE_GUIDE, buttons[1]->ChangePlayerType());
    Click(buttons[1]); // also ends the spin's wait
    // The choice itself hides the finger; no further guide message is sent.
    EXPECT_EQ(fingers(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(buttons[1]->ctrlState->SelectedIndex(), 1);
}

TEST_F(UIChangeShapeBtnTest, AButtonKeptFromAnEarlierRaceShowsItsNewShapeWithoutASpin) {
    Launch(2);
    Click(Main().frmClick);
    // Gives the later check its meaning: the first race's buttons do spin.
    ASSERT_TRUE(Screen().ChangeButtons().front()->Spinning()) << "fresh buttons spin";
    Click(Main().btnBack);
    Message::Send(MsgType::START_NEXT_GAME, true); // as after a coin reward
    ASSERT_TRUE(Screen().IsShowChangeEffect());
    Click(Main().frmClick);
    EXPECT_TRUE(Screen().IsStartPending()) << "the wait stays";
    for (UIChangeShapeBtn* b : Screen().ChangeButtons()) {
        EXPECT_FALSE(b->Spinning());
        // The controller's pages follow the numbers of the shape enum.
        EXPECT_EQ(b->ctrlShape->SelectedIndex(), static_cast<int>(b->ChangePlayerType()));
        EXPECT_EQ(b->ctrlState->SelectedIndex(), 0) << "nothing chosen yet";
    }
    // Without a spin the start still waits its time, and 1.6 seconds outlast it.
    RunSeconds(1.6);
    EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::Start);
}

} // namespace
