// The race screen played headless through the toolkit's input: the tap and the keys start
// the race, the shape buttons spin and change the racer, the back button abandons the race,
// the progress bar and the coin counter follow the game, and the level editor takes whole
// numbers only.
#include <gtest/gtest.h>

#include <climits>

#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameProcessFrame.h"
#include "game/ui/framework/lobby/UIGameTipFrame.h"
#include "game/ui/framework/lobby/UILevelEditCom.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedFrame.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "game/vehicles/PlayerControl.h"
#include "support/LogCapture.h"
#include "uikit/Controller.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"
#include "uikit/GTextInput.h"

namespace {

// Plays the race screen from launch through start, race, end and level edits, and checks both the
// visible parts of the panel and the state of the race controller. A test launches the game, sends
// clicks and keys through the fixture and moves game time on; the helpers here then read back the
// controller, the panel's page and the racer. Launch has to come first, since the helpers go
// through the controller instance and the open window without testing for null. The controller and
// the progress model are shared instances, so a helper reads them afresh and keeps no copy.
class GameMainWindowTest : public RaceScreenFixture {
protected:
    GameControl& Control() const { return *GameControl::inst(); }
    GameProcessState State() const { return Control().GameState(); }
    int StatePage() const { return Main().ctrlState->SelectedIndex(); }
    // Page 0 with the tap label and the coins showing and no shape buttons. The list has to be
    // empty as well as hidden, so buttons left over from the last race make this false.
    bool BetweenRaces() const {
        return StatePage() == 0 && Main().lblStartGame->Visible() && Main().showCoinCom->Visible() &&
               !Main().lstChangeBtn->Visible() && Main().lstChangeBtn->NumItems() == 0;
    }
    // A change under way counts before the shape the racer has now, so a test can check a choice
    // right after the tap without waiting for the change to finish. None means there is no racer,
    // or that neither value is set.
    PlayerType RacerShape() const {
        const PlayerControl* racer = Control().GetPlayer(PlayerControlType::Normal);
        if (!racer) return PlayerType::None;
        return racer->ChangePlayerType() != PlayerType::None ? racer->ChangePlayerType()
                                                             : racer->GetPlayerType();
    }
};

TEST_F(GameMainWindowTest, BetweenRacesItShowsTheLevelTheCoinsAndTheTapLabel) {
    Launch(3);
    // No frame is run between this call and the checks, so the counter has to read 40 by the time
    // AddCoin returns.
    KorvelModel::inst().AddCoin(40, true);
    EXPECT_TRUE(BetweenRaces());
    EXPECT_EQ(Main().lblLevel->Text(), "Level 3");
    EXPECT_EQ(Main().showCoinCom->lblCoin->Text(), "40") << "GET_COIN redraws the counter";
    EXPECT_EQ(State(), GameProcessState::WaitStart);
}

TEST_F(GameMainWindowTest, OnLevelOneTheTapStartsAtOnceWithOneButtonPerShapeInOrder) {
    Launch(1);
    // Taken from the controller before the tap, as the expected order of the buttons built by it.
    const auto shapes = Control().GetAllPlayerTypeList();
    ASSERT_EQ(shapes.size(), 2u);
    Click(Main().frmClick);
    EXPECT_EQ(State(), GameProcessState::Start) << "level 1 never spins";
    EXPECT_TRUE(Screen().IsGameRun());
    EXPECT_EQ(StatePage(), 1);
    EXPECT_FALSE(Main().lblStartGame->Visible());
    EXPECT_FALSE(Main().showCoinCom->Visible());
    const auto buttons = Screen().ChangeButtons();
    ASSERT_EQ(buttons.size(), shapes.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->ChangePlayerType(), shapes[i]);
        // The page index is the numeric value of the shape, so the pages of ctrlShape must keep
        // the order of PlayerType; a value added in the middle of the enum shifts the pictures.
        EXPECT_EQ(buttons[i]->ctrlShape->SelectedIndex(), static_cast<int>(shapes[i]));
        // Hints count from 1 while the index counts from 0: button 0 shows "1", the key pressed
        // further down to choose it.
        EXPECT_EQ(buttons[i]->lblKey->Text(), std::to_string(i + 1)) << "the key hint";
        // The list's scale shrinks its buttons too, so the width that counts is the product of
        // both.
        EXPECT_GE(buttons[i]->Width() * Main().lstChangeBtn->Scale().x, 88.0f) << "a finger's width";
    }
    // Two buttons keep the full size; the level with four shapes below is where the list shrinks.
    EXPECT_FLOAT_EQ(Main().lstChangeBtn->Scale().x, 1.0f);

    // A tap on the second button, then the first by its number key: the racer takes each
    // shape and only the last chosen button stays marked.
    Click(buttons[1]);
    EXPECT_EQ(RacerShape(), shapes[1]);
    EXPECT_EQ(buttons[1]->ctrlState->SelectedIndex(), 1);
    RunSeconds(2.0); // the change's cool-down
    // The cast relies on a digit's key code being its character code; '1' then chooses button 0.
    Press(static_cast<eng::KeyCode>('1'));
    EXPECT_EQ(RacerShape(), shapes[0]);
    EXPECT_EQ(buttons[0]->ctrlState->SelectedIndex(), 1);
    EXPECT_EQ(buttons[1]->ctrlState->SelectedIndex(), 0);
}

TEST_F(GameMainWindowTest, AfterLaunchTheButtonsSpinAndTheRaceStartsWhenTheSpinEnds) {
    // Four shapes are needed here because the list shrinks above three.
    Launch(21); // four shapes
    ASSERT_EQ(Control().GetAllPlayerTypeList().size(), 4u);
    Press(eng::KeyCode::Space);
    EXPECT_EQ(State(), GameProcessState::WaitStart);
    // The key press has been accepted, yet the controller still waits: between the two lies the
    // spin.
    EXPECT_TRUE(Screen().IsStartPending());
    EXPECT_FLOAT_EQ(Main().lstChangeBtn->Scale().x, GameMainWindow::SCALE_CHANGE_BTN_PARAM)
        << "more than three";
    const auto buttons = Screen().ChangeButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (auto* b : buttons) EXPECT_TRUE(b->Spinning());
    EXPECT_GE(buttons[0]->Width() * Main().lstChangeBtn->Scale().x, 88.0f) << "a finger's width, scaled";

    // Button i lands 1.1 + 0.4 i seconds after the tap; the race starts at 1.5 s.
    auto landed = [&] {
        // Counts the buttons that have stopped, anew at each call, so the same lambda serves the
        // three moments checked below.
        int n = 0;
        for (auto* b : buttons) n += b->Spinning() ? 0 : 1;
        return n;
    };
    // 1.3 s lies between the first landing at 1.1 s and the second at 1.5 s, so one button has
    // stopped and the race has not begun.
    RunSeconds(1.3);
    EXPECT_EQ(landed(), 1);
    EXPECT_EQ(State(), GameProcessState::WaitStart);
    // Now at about 1.6 s: button 1 landed at 1.5 s, together with the start, and button 2 is due
    // at 1.9 s.
    RunSeconds(0.3);
    EXPECT_EQ(State(), GameProcessState::Start);
    EXPECT_EQ(landed(), 2);
    // At about 2.4 s the last button, due at 1.1 + 0.4 * 3 = 2.3 s, has landed too. The later
    // buttons thus go on spinning while the race is already running.
    RunSeconds(0.8);
    EXPECT_EQ(landed(), 4);
    // The spin has to end on the picture of the shape the button chooses, or the player would tap
    // one shape and get another.
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->ctrlShape->SelectedIndex(), static_cast<int>(buttons[i]->ChangePlayerType()));
}

TEST_F(GameMainWindowTest, AShapeTappedDuringTheSpinStartsTheRaceAtOnce) {
    Launch(2);
    Click(Main().frmClick);
    ASSERT_TRUE(Screen().IsStartPending());
    const auto buttons = Screen().ChangeButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // One tap does two things: it starts the race ahead of the spin's timer and chooses the shape.
    // The pending flag must drop with it, as the race is no longer waiting for that timer.
    Click(buttons[0]);
    EXPECT_EQ(State(), GameProcessState::Start);
    EXPECT_FALSE(Screen().IsStartPending());
    EXPECT_EQ(RacerShape(), buttons[0]->ChangePlayerType());
}

TEST_F(GameMainWindowTest, TheBackButtonAbandonsTheRaceAndSetsTheSameLevelUpWithoutTheSpin) {
    Launch(2);
    Click(Main().frmClick);
    // Long enough for the 1.5 s wait to pass, so the race being abandoned is a running one and not
    // a pending start.
    RunSeconds(3.0);
    ASSERT_EQ(State(), GameProcessState::Start);
    Click(Main().btnBack);
    EXPECT_TRUE(BetweenRaces());
    EXPECT_EQ(State(), GameProcessState::WaitStart);
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 2);
    EXPECT_FALSE(Screen().IsShowChangeEffect());
    // Whether there are offers depends on the upgrade list, so the frame's visibility is compared
    // with that list and not with a fixed value.
    EXPECT_EQ(Main().upgradeSpeedFrm->Visible(), !Screen().SpeedUpgradeList().empty())
        << "the offers are back";

    // The next start has no spin; Escape is the back button too, also during a spin.
    Click(Main().frmClick);
    EXPECT_EQ(State(), GameProcessState::Start);
    Press(eng::KeyCode::Escape);
    EXPECT_TRUE(BetweenRaces());
    EXPECT_EQ(State(), GameProcessState::WaitStart);
}

TEST_F(GameMainWindowTest, BackDuringTheSpinCancelsTheStart) {
    Launch(2);
    Click(Main().frmClick);
    ASSERT_TRUE(Screen().IsStartPending());
    Click(Main().btnBack);
    // Longer than the 1.5 s of the spin, so a start timer left running would have fired by now and
    // changed the state.
    RunSeconds(2.0);
    EXPECT_TRUE(BetweenRaces());
    EXPECT_EQ(State(), GameProcessState::WaitStart) << "the start timer went with the race";
}

TEST_F(GameMainWindowTest, TheMarkersFollowTheRacersEachSecondAndStopWhenThePlayerEnds) {
    Launch(1);
    Click(Main().frmClick);
    // Level 1 starts without a spin, so this is about 4.5 s of racing, midway between two updates
    // of the markers.
    RunSeconds(4.5);
    UIGameProcessFrame& bar = *Main().processFrame;
    // The share of the road covered, applied to the bar's width: a racer a quarter of the way to
    // the end belongs a quarter along the bar.
    const float expected =
        Control().GetPlayerPos(PlayerControlType::Normal).z / Control().EndRoadPos().z * bar.imgBar->Width();
    // The marker was placed at the last whole second; the racer has gone on since.
    EXPECT_GT(bar.imgSelf->X(), 0.0f);
    EXPECT_LE(bar.imgSelf->X(), expected + 0.01f);
    EXPECT_GT(bar.imgOther1->X(), 0.0f);

    // Nobody chooses a shape here, so the racer gets to the end as it started; the limit leaves
    // room for that.
    ASSERT_TRUE(RunUntil([&] { return State() == GameProcessState::End; }, 120.0));
    const float self = bar.imgSelf->X(), other = bar.imgOther3->X();
    RunSeconds(0.9); // before the finish window, the opponents still walking
    // Exact equality suits these floats, since a marker that is not moved keeps its value to the
    // last bit.
    EXPECT_EQ(bar.imgSelf->X(), self);
    EXPECT_EQ(bar.imgOther3->X(), other);
    EXPECT_EQ(StatePage(), 0);
    EXPECT_TRUE(Main().showCoinCom->Visible());
    EXPECT_FALSE(Main().lblStartGame->Visible()) << "no tap label until the next race is set up";
    Click(Main().frmClick);
    EXPECT_EQ(State(), GameProcessState::End) << "a tap now starts nothing";
}

TEST_F(GameMainWindowTest, CoinsCountUpFromTheCountBeforeTheReward) {
    Launch(1);
    KorvelModel::inst().GiveRewardCoin(50, false);
    EXPECT_EQ(Main().showCoinCom->lblCoin->Text(), "0") << "a reward without notice leaves the counter";
    // The model already holds 50 while the counter still shows 0, and it is this message, not the
    // reward, that sets the counter moving between the two.
    Message::Send(MsgType::GET_COIN_SHOW_EFFECT, 0);
    RunSeconds(0.25);
    const int midway = std::stoi(Main().showCoinCom->lblCoin->Text());
    // Open bounds on both sides: a quarter of a second in, the counter must have left 0 and not
    // reached 50, whatever the exact pace.
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 50);
    RunSeconds(0.4);
    EXPECT_EQ(Main().showCoinCom->lblCoin->Text(), "50");
}

TEST_F(GameMainWindowTest, TheLevelEditorTakesWholeNumbersAndRejectsTheRestWithAToast) {
    Launch(2);
    KorvelModel& model = KorvelModel::inst();
    model.AddCoin(100, false);
    UILevelEditCom& edit = *Main().leveEditCom;
    // Fills the three fields and presses the button as a player would. The editor is made visible
    // first because the fixture's Click fails the test on a hidden part.
    auto apply = [&](const char* level, const char* coins, const char* skin) {
        edit.lblLevel->SetText(level);
        edit.lblCoin->SetText(coins);
        edit.lblSkin->SetText(skin);
        edit.SetVisible(true);
        Click(edit.btnChange);
    };
    // The coin entry is an amount to add, not a new total: 100 - 30 leaves 70. The level and the
    // skin replace the old values.
    apply("7", "-30", "205");
    EXPECT_EQ(model.GetLevel(), 7);
    EXPECT_EQ(Main().lblLevel->Text(), "Level 7");
    EXPECT_EQ(model.GetCoin(), 70);
    EXPECT_EQ(model.debugSkinId, 205);
    // An accepted entry is cleared, while a rejected one stays in its field, as the rows below
    // check.
    EXPECT_EQ(edit.lblLevel->Text(), "");
    EXPECT_TRUE(BetweenRaces());

    struct Bad {
        const char* level;
        const char* coins;
        const char* toast; // the last one, of the coins
    };
    // Both fields are bad in each row. Levels fail as text, below 1 or with a fraction. Of the
    // coins, 99999999999 does not fit an int, while -2147483648 does but lies one below the lowest
    // amount taken, hence its own message. A single space is refused although an empty field
    // passes.
    for (const Bad& bad : {Bad{"abc", "12x", "Not a whole number: nothing changed"},
                           Bad{"0", "99999999999", "Not a whole number: nothing changed"},
                           Bad{"-3", "-2147483648", "Below -2147483647: nothing changed"},
                           Bad{"1.5", " ", "Not a whole number: nothing changed"}}) {
        // A new capture for each row, so a warning logged for an earlier row cannot satisfy this
        // one.
        test::LogCapture log;
        apply(bad.level, bad.coins, "");
        EXPECT_EQ(model.GetLevel(), 7) << bad.level;
        EXPECT_EQ(model.GetCoin(), 70) << bad.coins;
        EXPECT_TRUE(log.Has("@GameMainWindow->OnClickChangeLevelBtn Level", eng::LogLevel::Warning))
            << bad.level;
        EXPECT_EQ(edit.lblLevel->Text(), bad.level) << "a rejected entry stays to be mended";
        ASSERT_NE(GameTool::GameTip(), nullptr);
        EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), bad.toast);
    }
    // Nothing at all changes nothing.
    apply("", "0", "");
    EXPECT_EQ(model.GetLevel(), 7);
    EXPECT_EQ(model.GetCoin(), 70);
    // The reference above belongs to the instance before the reset, so the count is read through
    // inst() again and has to come from the save.
    KorvelModel::ResetInstance();
    EXPECT_EQ(KorvelModel::inst().GetCoin(), 70) << "stored the moment it changed";
}

TEST_F(GameMainWindowTest, PayloadsOfAnotherTypeAreLoggedNamingTheEvent) {
    Launch(2);
    test::LogCapture log;
    Message::Send(MsgType::CHANGE_SHAPE, std::string("car"));
    Message::Send(MsgType::SPEED_UPGRADE, 1.5f);
    Message::Send(MsgType::START_NEXT_GAME, 1);
    // The check stops at "std::" because the full name of the string type differs between standard
    // libraries.
    EXPECT_TRUE(log.Has("CHANGE_SHAPE came with a std::", eng::LogLevel::Error)) << log.All();
    EXPECT_TRUE(log.Has("SPEED_UPGRADE came with a float instead of a int", eng::LogLevel::Error))
        << log.All();
    EXPECT_TRUE(
        log.Has("@GameMainWindow->OnStartNextGame START_NEXT_GAME came with a int", eng::LogLevel::Error));
    EXPECT_TRUE(BetweenRaces()) << "the next race is set up all the same";
    EXPECT_FALSE(Screen().IsShowChangeEffect());
}

TEST_F(GameMainWindowTest, ALevelWithoutShapesShowsNoButtonsAndTheBackButtonLeadsBack) {
    Launch(1);
    // A copy, so that emptying its shapes leaves the model's own level data as it was.
    LevelData level = *KorvelModel::inst().GetCurLevelData();
    level.playerInfo = "";
    GameControl::SetRaceOverride(GameControl::RaceOverride{level, {}});
    Control().ResetGame(); // the race controller refuses to set such a level up
    Click(Main().frmClick);
    EXPECT_TRUE(Screen().ChangeButtons().empty());
    EXPECT_NE(State(), GameProcessState::Start);
    Click(Main().btnBack);
    EXPECT_TRUE(BetweenRaces());
    // The override is set through a static function, not on this fixture's game, so it is taken
    // off here before other tests set up a race.
    GameControl::SetRaceOverride(std::nullopt);
}

} // namespace
