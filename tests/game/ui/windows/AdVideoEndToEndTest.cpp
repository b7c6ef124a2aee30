// A won race through the screens with the demo ad network behind the ads, headless: the
// race start preloads, the multiplier video is watched through the facade and pays the rate
// the pointer stopped at, one left early pays nothing, and a network that fills nothing
// leaves the plain collect and the next race as they are.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "game/admediation/ADCenter.h"
#include "game/admediation/DemoAdNetwork.h"
#include "game/admediation/GoogleAdUnit.h"
#include "game/admediation/HeadlessAdPresenter.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "game/services/ADTrader.h"
#include "game/services/AdAgent.h"
#include "game/services/AdSceneName.h"
#include "game/services/RmtCfg.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIFinishGetCom.h"
#include "game/ui/framework/lobby/UIFinishVideoAdBtn.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameTipFrame.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "uikit/Controller.h"
#include "uikit/GTextField.h"

namespace {

// Puts the demo network and a headless viewer under the real ad services. Call StartAds after
// Launch and before the race, since the race start is what preloads the videos.
class AdVideoEndToEndTest : public RaceScreenFixture {
protected:
    // The services report ready, as the SDK bootstrap does, with this network and viewer.
    void StartAds(DemoAdSettings settings, HeadlessAdPresenter::Viewer viewer) {
        // `settings` is a copy, so this overrides the caller's latency without touching the
        // caller's value.
        settings.latencySec = 0;
        GoogleAdUnit::UseNetwork(std::make_shared<DemoAdNetwork>(settings));
        presenter = std::make_shared<HeadlessAdPresenter>(viewer);
        AdAgent::inst().SetPresenter(presenter);
        RmtCfg::inst().InitRmtCfg();
        // Network and presenter have to be in place by now: this message is what initialises
        // ADTrader, as the assertion right after it shows.
        Message::Send(MsgType::THIRD_DEPENDENCES_OVER);
        ASSERT_TRUE(ADTrader::inst().hasInit);
    }
    // Frames until `done`, paced so the network's thread (real time) keeps up.
    bool RunUntilPaced(const std::function<bool()>& done, double seconds) {
        // The sleep sits inside the condition, so it is paid at each check. Without it the
        // simulated seconds could run out before the network's thread has delivered anything.
        return RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return done();
            },
            seconds);
    }
    // Looks the window up on each call and needs it open; once the window has closed, Finish() is
    // null.
    UIFinishGetCom& Get() const { return *Finish()->Panel()->finishGetCom; }

    // Shared with AdAgent and replaced by each StartAds, so a test can ask whether a video is on
    // screen.
    std::shared_ptr<HeadlessAdPresenter> presenter;
};

TEST_F(AdVideoEndToEndTest, TheMultiplierVideoWatchedToTheEndPaysThePointersRateAndOneLeftEarlyNothing) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "left early");
        // Each pass has a name of its own because the second expects a balance of zero and must
        // not start from the coins of the first.
        Launch(1, 5, watched ? "watched" : "early");
        HeadlessAdPresenter::Viewer viewer;
        // The default viewer stays to the end; this one leaves after three seconds, before the
        // reward is earned.
        if (!watched) viewer.leaveAfterSec = 3;
        StartAds({.fillRate = 1.0f}, viewer);
        RaceToFinish(true);
        WaitForOffer();
        FinishWindow& finish = *Finish();
        ASSERT_TRUE(RunUntilPaced([&] { return Get().btnVideoCoin->Enabled(); }, 30.0))
            << "the video preloaded at the race start is on offer";
        const int reward = finish.CurLevelRewardCoin();
        Click(Get().btnVideoCoin);
        // Read after the click, which stops the pointer. A rate read earlier could belong to
        // another band than the one paid.
        const int rate = finish.CurRewardRate();
        ASSERT_GT(rate, 1);
        ASSERT_TRUE(presenter->IsShowingFullScreen());
        if (watched) {
            ASSERT_TRUE(RunUntil([&] { return Finish() == nullptr; }, 30.0));
            // The video pays the product alone, with no plain collect on top: a reward of 10 at x3
            // would give 30, not 40.
            EXPECT_EQ(KorvelModel::inst().GetCoin(), reward * rate);
            EXPECT_EQ(KorvelModel::inst().GetLevel(), 2);
        } else {
            ASSERT_TRUE(RunUntil([&] { return !presenter->IsShowingFullScreen(); }, 10.0));
            // A few more frames let the result of the closed video reach the window, so the zero
            // balance below is not merely read too early.
            RunSeconds(0.2);
            EXPECT_EQ(KorvelModel::inst().GetCoin(), 0);
            EXPECT_EQ(KorvelModel::inst().GetLevel(), 1);
            ASSERT_NE(Finish(), nullptr) << "the choice stays";
            EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), "The video did not finish: no reward");
            // The video left early has not used up the level's reward: the plain collect still
            // pays it once.
            Click(Get().btnGetCoin);
            EXPECT_EQ(KorvelModel::inst().GetCoin(), reward);
        }
    }
}

TEST_F(AdVideoEndToEndTest, WithANetworkThatFillsNothingOrFailsEverythingTheGamePlaysOn) {
    for (const bool failAll : {false, true}) {
        SCOPED_TRACE(failAll ? "failAll" : "fillRate 0");
        Launch(1, 5, failAll ? "fail" : "nofill");
        // Two ways of getting no ad: a network that answers with nothing to show, and one whose
        // requests all fail.
        StartAds({.fillRate = 0.0f, .failAll = failAll}, {});
        RaceToFinish(true);
        WaitForOffer();
        // The condition is never true, so this runs for the full two seconds and its result is
        // ignored. A late fill would have time to enable the button before the check.
        RunUntilPaced([] { return false; }, 2.0);
        EXPECT_FALSE(Get().btnVideoCoin->Enabled());
        for (const char* scene : {AdSceneName::SCN_VIDEO_SETTLE, AdSceneName::SCN_VIDEO_LEVEL,
                                  AdSceneName::SCN_INSERT_GAME_START})
            EXPECT_FALSE(ADTrader::inst().IsAvaiable(scene)) << scene;
        const int reward = Finish()->CurLevelRewardCoin();
        Click(Get().btnGetCoin);
        ASSERT_TRUE(RunUntil([&] { return Finish() == nullptr; }, 5.0));
        EXPECT_EQ(KorvelModel::inst().GetCoin(), reward);
        // Level 2 is won here but not collected. The level advances on the collect, not on the
        // win, so the model still says 2.
        RaceToFinish(true);
        EXPECT_EQ(KorvelModel::inst().GetLevel(), 2) << "and the next race is played";
    }
}

} // namespace
