// The finish window after real races, headless, clicked through the toolkit's input: the
// plain collect pays and advances, a completed skin is offered and declined, a loss offers
// the level again, and what was earned is there for the next launch.
#include <gtest/gtest.h>

#include <set>

#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/services/ADTrader.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIFinishCoinInfoCom.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIFinishGetCom.h"
#include "game/ui/framework/lobby/UIFinishVideoAdBtn.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameTipFrame.h"
#include "game/ui/framework/lobby/UIShapeSkinGetBtn.h"
#include "game/ui/framework/lobby/UIShapeSkinProcessFrame.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "support/LogCapture.h"
#include "uikit/Controller.h"
#include "uikit/GImage.h"
#include "uikit/GTextField.h"

namespace {

// Skin ids are player type times SKIN_TYPE_OFFSET plus skin type, the sum that the test with every
// skin earned builds for each row.
constexpr int kCarSkin1 = 201; // the first skin to earn

// Reads the open finish window through its controllers and records what it sends on closing. The
// helpers look the window up on each call, so they follow a new Launch but must not be used once
// it has closed.
class FinishWindowTest : public RaceScreenFixture {
protected:
    UIFinishFrame& Panel() const { return *Finish()->Panel(); }
    UIFinishGetCom& Get() const { return *Panel().finishGetCom; }
    // The page of the choice: 0 while the skin picture is still filling, 1 for the coins, 2 for a
    // completed skin.
    int GetState() const { return Get().ctrlGetState->SelectedIndex(); }
    // Every START_NEXT_GAME the window sends, in order.
    std::vector<bool> nextGames;
    // The payload has to be a bool; any_cast throws on another type. The lambda holds `this`, so
    // the listener must be removed before the fixture goes.
    Listener onNextGame =
        Listener([this](const std::any& v) { nextGames.push_back(std::any_cast<bool>(v)); });
    void ListenForNextGame() { Message::AddListener(MsgType::START_NEXT_GAME, onNextGame); }
    // Also called by hand between the passes of the looping tests and run after tests that never
    // listened, so removing a listener that is not registered has to be harmless.
    void TearDown() override { Message::RemoveListener(MsgType::START_NEXT_GAME, onNextGame); }
    bool Closed() const { return Finish() == nullptr; }
};

TEST_F(FinishWindowTest, APlainCollectPaysTheLevelsCoinsFillsTheSkinAndIsKeptForTheNextLaunch) {
    Launch(1);
    ListenForNextGame();
    RaceToFinish(true);
    FinishWindow& finish = *Finish();
    ASSERT_TRUE(finish.IsWin());
    EXPECT_EQ(Panel().ctrlResult->SelectedIndex(), 0);
    const int reward = finish.CurLevelRewardCoin();
    ASSERT_GT(reward, 0);
    EXPECT_EQ(Panel().coinInfo->lblCoin->Text(), "+" + std::to_string(reward));
    EXPECT_EQ(Get().btnVideoCoin->lblCoin->Text(), std::to_string(5 * reward)) << "the pointer starts on x5";
    EXPECT_EQ(finish.CurShapeSkinId(), kCarSkin1);
    // One win adds half a skin, so two wins complete it. The model already has the 0.5 while the
    // picture below still shows 0.
    EXPECT_FLOAT_EQ(KorvelModel::inst().GetShapeShikGetRate(kCarSkin1), 0.5f) << "stored as the window opens";

    // The picture waits half a second at its old progress, fills to 50 % in the next half,
    // and the coins are offered a second and a half after that.
    UIShapeSkinProcessFrame& skin = *Panel().skinProcessCom;
    EXPECT_EQ(skin.ctrlShape->SelectedIndex(), 2) << "the car's first skin";
    EXPECT_FLOAT_EQ(skin.car_skin1->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(skin.car_skin1->Scale().x, FinishWindow::SHAPE_SKIN_INIT_SCALE);
    EXPECT_EQ(GetState(), 0);
    // Half a second of waiting and half a second of filling, with 0.1 s to spare.
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(skin.car_skin1->FillAmount(), 0.5f);
    EXPECT_EQ(Panel().lblSkinProcess->Text(), "50%");
    EXPECT_EQ(GetState(), 1);
    EXPECT_EQ(Panel().ctrlCoinState->SelectedIndex(), 1) << "a skin on its way";
    EXPECT_EQ(Panel().ctrlReward->SelectedIndex(), 0);
    WaitForOffer();
    EXPECT_FALSE(Get().btnVideoCoin->Enabled()) << "no video to watch";

    Click(Get().btnGetCoin);
    // Balance and level change within the click, before the coins fly; the window closes only
    // afterwards.
    EXPECT_EQ(KorvelModel::inst().GetCoin(), reward);
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 2);
    // The coins fly to the counter first.
    ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0));
    EXPECT_EQ(nextGames, std::vector<bool>{true}) << "the spin comes after a coin reward";
    EXPECT_TRUE(Main().lblStartGame->Visible());
    EXPECT_EQ(Main().lblLevel->Text(), "Level 2");
    // The counter is still counting when the window closes, so its text is read only after this
    // pause.
    RunSeconds(0.6);
    EXPECT_EQ(Main().showCoinCom->lblCoin->Text(), std::to_string(reward)) << "counted up to the new balance";

    Launch(); // the next launch, on the same save
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 2);
    EXPECT_EQ(KorvelModel::inst().GetCoin(), reward);
    EXPECT_FLOAT_EQ(KorvelModel::inst().GetShapeShikGetRate(kCarSkin1), 0.5f);
    EXPECT_EQ(Main().lblLevel->Text(), "Level 2");
    EXPECT_EQ(Main().showCoinCom->lblCoin->Text(), std::to_string(reward));
}

TEST_F(FinishWindowTest, ThePointerSwingsThroughItsRatesAndTheVideoButtonShowsWhatEachPays) {
    Launch(1);
    RaceToFinish(true);
    WaitForOffer();
    const int reward = Finish()->CurLevelRewardCoin();
    // Holds a rate only when it differs from the one before, so a band that lasts many frames
    // gives one entry.
    std::vector<int> rates{Finish()->CurRewardRate()};
    // At most 135 frames of 1/45 s, which is three seconds. Nine entries are two full cycles of
    // four and one more.
    for (int frame = 0; frame < 3 * 45 && rates.size() < 9; ++frame) {
        RunSeconds(1.0 / 45);
        if (Finish()->CurRewardRate() != rates.back()) {
            rates.push_back(Finish()->CurRewardRate());
            EXPECT_EQ(Get().btnVideoCoin->lblCoin->Text(), std::to_string(rates.back() * reward));
        }
    }
    // x5 beyond 60 degrees, x3 to 30, x2 in the middle, on both swings, wherever it was.
    ASSERT_EQ(rates.size(), 9u);
    // One swing passes 5, 3, 2, 3 and ends on 5, which is also the first band of the swing back,
    // so the sequence repeats after four entries and not five.
    const int cycle[] = {5, 3, 2, 3};
    bool inCycle = false;
    // The offer may come up with the pointer in any band, so each of the four starts is tried. A
    // list beginning 2, 3, 5, 3 fits start 2; one beginning with 3 fits start 1 or 3, depending on
    // whether 2 or 5 follows.
    for (int start = 0; start < 4 && !inCycle; ++start) {
        inCycle = true;
        for (size_t i = 0; i < rates.size(); ++i) inCycle = inCycle && rates[i] == cycle[(start + i) % 4];
    }
    EXPECT_TRUE(inCycle) << ::testing::PrintToString(rates);

    // Without a video the button only stops the pointer; the plain collect still pays.
    if (ADTrader::inst().IsAvaiable(FinishWindow::VIDEO_SETTLE_SCENE)) GTEST_SKIP() << "a video is on offer";
    // Calls the handler directly, since the button is disabled without a video and a click could
    // not stand in for it.
    Finish()->OnClickVideoCoin();
    const int stopped = Finish()->CurRewardRate();
    RunSeconds(1.0);
    EXPECT_EQ(Finish()->CurRewardRate(), stopped);
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 1);
    Press(eng::KeyCode::Return);
    EXPECT_EQ(KorvelModel::inst().GetCoin(), reward) << "Enter takes the plain collect";
}

// No network is involved: the test calls the window's own handlers, OnClickVideoCoin for the start
// of the video and OnSettleVideoClose for its outcome.
TEST_F(FinishWindowTest, TheMultiplierVideoPaysTheRateUnderThePointerAndOneCutShortPaysNothing) {
    Launch(1);
    ListenForNextGame();
    RaceToFinish(true);
    WaitForOffer();
    FinishWindow& finish = *Finish();
    const int reward = finish.CurLevelRewardCoin();
    finish.OnClickVideoCoin(); // the pointer stops where it is
    RunSeconds(0.7);
    // An unfinished video changes neither coins nor level, and it sets the pointer going again for
    // another try.
    finish.OnSettleVideoClose(false);
    EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), "The video did not finish: no reward");
    EXPECT_EQ(KorvelModel::inst().GetCoin(), 0);
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 1);
    EXPECT_EQ(Panel().ctrlReward->SelectedIndex(), 1) << "the choice stays";
    std::set<int> rates;
    // Sixty frames of 1/45 s are about 1.3 s, enough for a moving pointer to change band at least
    // once. A stopped one would leave a single value in the set.
    for (int frame = 0; frame < 60; ++frame) {
        RunSeconds(1.0 / 45);
        rates.insert(finish.CurRewardRate());
    }
    EXPECT_GT(rates.size(), 1u) << "the pointer swings again";

    finish.OnClickVideoCoin();
    const int rate = finish.CurRewardRate();
    RunSeconds(0.7);
    EXPECT_EQ(finish.CurRewardRate(), rate) << "stopped under the pointer";
    finish.OnSettleVideoClose(true);
    EXPECT_EQ(KorvelModel::inst().GetCoin(), reward * rate);
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 2);
    // Just past the 0.4 s count, and still before the window closes; Panel() could not be used
    // after that.
    RunSeconds(0.45);
    EXPECT_EQ(Panel().coinInfo->lblCoin->Text(), "+" + std::to_string(reward * rate))
        << "counted up in 0.4 s";
    // The coins fly to the counter first.
    ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0));
    EXPECT_EQ(nextGames, std::vector<bool>{true});
}

TEST_F(FinishWindowTest, ACompletedSkinKeptByItsVideoIsWornAndOneCutShortIsLost) {
    for (const bool rewarded : {true, false}) {
        Launch(1, 5, rewarded ? "kept" : "lost");
        // Adds the first half of the skin ahead of the race, so the win brings it from 0.5 to 1.0
        // and the window offers the skin in place of coins.
        KorvelModel::inst().AddShapeSkinGetRate(kCarSkin1);
        ListenForNextGame();
        RaceToFinish(true);
        WaitForOffer();
        ASSERT_EQ(GetState(), 2);
        Finish()->OnSkinVideoClose(rewarded);
        KorvelModel& model = KorvelModel::inst();
        // Only a finished video puts the skin on. Both outcomes use up the offer, advance the
        // level and pay no coins, which is why START_NEXT_GAME carries false.
        EXPECT_EQ(model.GetShapeSkinType(PlayerType::Car),
                  rewarded ? ShapeSkinType::Skin1 : ShapeSkinType::Normal);
        EXPECT_EQ(model.GetShapeSkinGetInfo().curGetPriority, 2) << "the next skin comes either way";
        EXPECT_EQ(model.GetLevel(), 2);
        EXPECT_EQ(model.GetCoin(), 0);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(nextGames, std::vector<bool>{false});
        if (!rewarded) {
            EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), "The video did not finish: no reward");
        }
        // Takes the listener off before the next Launch, and the list is emptied so that the next
        // pass again expects exactly one entry.
        TearDown();
        nextGames.clear();
    }
}

TEST_F(FinishWindowTest, ACompletedSkinIsOfferedInsteadOfCoinsAndDecliningItLosesIt) {
    Launch(1);
    KorvelModel::inst().AddShapeSkinGetRate(kCarSkin1); // won once already
    ListenForNextGame();
    RaceToFinish(true);
    UIShapeSkinProcessFrame& skin = *Panel().skinProcessCom;
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(skin.car_skin1->FillAmount(), 1.0f);
    EXPECT_EQ(Panel().lblSkinProcess->Text(), "100%");
    EXPECT_EQ(GetState(), 2) << "the skin choice";
    EXPECT_EQ(Panel().ctrlCoinState->SelectedIndex(), 0);
    WaitForOffer();
    // The won skin grows to full size after the offer appears, so the scale is checked only after
    // this pause.
    RunSeconds(0.6);
    EXPECT_EQ(skin.ctrlGetShow->SelectedIndex(), 1);
    EXPECT_FLOAT_EQ(skin.car_skin1->Scale().x, 1.0f) << "the won skin at full size";

    // The tip is checked only when no video can be had. Unlike the coin video button, this one
    // still answers a click then, and the window stays open.
    if (!ADTrader::inst().IsAvaiable(FinishWindow::VIDEO_SKIN_SCENE)) {
        Click(Get().btnGetSkin);
        ASSERT_NE(GameTool::GameTip(), nullptr);
        EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), "No video available right now");
        EXPECT_FALSE(Closed()) << "the player may still decline";
    }
    Click(Get().btnLoseSkin);
    KorvelModel& model = KorvelModel::inst();
    // Declining drops the progress from 1.0 to 0 and moves the model on to the skin of priority 2,
    // so the lost one is not offered again straight away.
    EXPECT_FLOAT_EQ(model.GetShapeShikGetRate(kCarSkin1), 0.0f);
    EXPECT_EQ(model.GetShapeSkinGetInfo().curGetPriority, 2);
    EXPECT_EQ(model.GetLevel(), 2);
    EXPECT_EQ(model.GetCoin(), 0) << "no coins on the skin path";
    EXPECT_TRUE(Closed());
    EXPECT_EQ(nextGames, std::vector<bool>{false});
}

TEST_F(FinishWindowTest, ALossOffersTheLevelAgainByClickOrKeyAndNeverAdvances) {
    // None stands for a mouse click on the button; the two real keys have to do the same as that
    // click.
    for (const eng::KeyCode key : {eng::KeyCode::None, eng::KeyCode::Space, eng::KeyCode::Escape}) {
        Launch(1);
        ListenForNextGame();
        RaceToFinish(false);
        ASSERT_FALSE(Finish()->IsWin());
        EXPECT_EQ(Panel().ctrlResult->SelectedIndex(), 1);
        EXPECT_FLOAT_EQ(KorvelModel::inst().GetShapeShikGetRate(kCarSkin1), 0.0f) << "a loss earns no skin";
        EXPECT_FALSE(Panel().skinProcessCom->Shown() || Panel().lblSkinProcess->Visible())
            << "and shows none";
        if (key == eng::KeyCode::None)
            Click(Panel().btnAgain);
        else
            Press(key);
        // No coins fly after a loss, so the window is gone within the click or key press and no
        // frames need to run first.
        EXPECT_TRUE(Closed());
        EXPECT_EQ(KorvelModel::inst().GetLevel(), 1);
        EXPECT_EQ(KorvelModel::inst().GetCoin(), 0);
        EXPECT_EQ(nextGames, std::vector<bool>{false});
        EXPECT_TRUE(Main().lblStartGame->Visible());
        EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::WaitStart);
        TearDown();
        nextGames.clear();
    }
}

TEST_F(FinishWindowTest, WithEverySkinEarnedTheCoinsAreOfferedAtOnce) {
    Launch(1);
    KorvelModel& model = KorvelModel::inst();
    // Walks the whole skin table and completes each row; two additions are needed because one is
    // worth half a skin.
    for (auto& [key, row] : *model.SkinTable()) {
        const int id =
            static_cast<int>(row.playerType) * KorvelModel::SKIN_TYPE_OFFSET + static_cast<int>(row.skinType);
        model.AddShapeSkinGetRate(id);
        model.AddShapeSkinGetRate(id);
    }
    // Makes the model choose its next skin to earn. With none left the id is 0, which the window
    // takes as having no skin to show.
    model.ChangeNextPriority();
    ASSERT_EQ(model.GetShapeSkinId(), 0);
    RaceToFinish(true);
    EXPECT_EQ(Finish()->CurShapeSkinId(), 0);
    // Checked with no wait after the race: without a picture to fill, the window goes straight to
    // the coin choice.
    EXPECT_EQ(Panel().ctrlReward->SelectedIndex(), 1);
    EXPECT_EQ(Panel().ctrlCoinState->SelectedIndex(), 2);
    EXPECT_EQ(GetState(), 1);
}

TEST_F(FinishWindowTest, OpenedWithoutAResultItIsALossThatPaysNothing) {
    Launch(1);
    test::LogCapture log;
    // The argument is a string where the window expects a bool. It has to log this and fall back
    // to a loss, so a wrong call can never pay out.
    WindowManager::Open(WindowId::FINISH, {std::string("won")});
    // The window can exist before its panel does, so both are waited for before the button is
    // used.
    ASSERT_TRUE(RunUntil([&] { return Finish() && Finish()->Panel(); }, 1.0));
    EXPECT_TRUE(log.Has("@FinishWindow opened without a bool won", eng::LogLevel::Error));
    EXPECT_FALSE(Finish()->IsWin());
    Click(Panel().btnAgain);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 1);
}

} // namespace
