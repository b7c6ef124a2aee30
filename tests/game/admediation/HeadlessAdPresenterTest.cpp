/*
 * Steps the presenter through time by hand and notes when its callbacks fire, so a full-screen ad
 * can be checked from show to close without waiting. The ad clock in ADUtil is set to the same
 * time that each tick of the watching helper carries. Process state is reset around each test, so
 * no test starts from another's clock.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessReset.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/HeadlessAdPresenter.h"

namespace {

class HeadlessAdPresenterTest : public ::testing::Test {
protected:
    void SetUp() override { eng::ProcessReset::All(); }
    void TearDown() override { eng::ProcessReset::All(); }

    // Shows a video with a 5 s countdown at 10 s and ticks every half second until 30 s,
    // noting when each callback came.
    std::vector<std::pair<std::string, float>> Watch(HeadlessAdPresenter& presenter) {
        std::vector<std::pair<std::string, float>> seen;
        // The callbacks capture this by reference, so an entry carries the time of the tick that
        // fired it. Steps of 0.5 are exact in a float, which lets the tests compare times for
        // equality.
        float now = 10;
        ADUtil::SetRealtimeSinceStartup(now);
        AdCreative ad{.title = "KORVEL", .countdownSec = 5};
        EXPECT_TRUE(presenter.ShowFullScreen(AD_TYPE::VIDEO, ad,
                                             {.countdownFinished = [&] { seen.push_back({"finished", now}); },
                                              .clicked = [&] { seen.push_back({"clicked", now}); },
                                              .closed = [&] { seen.push_back({"closed", now}); }}));
        for (; now <= 30; now += 0.5f) {
            ADUtil::SetRealtimeSinceStartup(now);
            presenter.Tick(now);
        }
        return seen;
    }
};

TEST_F(HeadlessAdPresenterTest, TheViewerWatchesToTheEndOrLeavesEarlyOrClicks) {
    using Seen = std::vector<std::pair<std::string, float>>;
    HeadlessAdPresenter watcher;
    EXPECT_EQ(Watch(watcher), (Seen{{"finished", 15}, {"closed", 16}}));
    // Leaving after 2 s, before the 5 s countdown is over, closes the ad at 12 and no finish is
    // reported.
    HeadlessAdPresenter leaver({.leaveAfterSec = 2});
    EXPECT_EQ(Watch(leaver), (Seen{{"closed", 12}}));
    // The click at 11 does not end the ad: the countdown still finishes at 15 and the close comes
    // 3 s later, at 18.
    HeadlessAdPresenter clicker({.closeAfterEndSec = 3, .clickAfterSec = 1});
    EXPECT_EQ(Watch(clicker), (Seen{{"clicked", 11}, {"finished", 15}, {"closed", 18}}));
}

TEST_F(HeadlessAdPresenterTest, ShowsOneFullScreenAdAtATime) {
    HeadlessAdPresenter presenter;
    EXPECT_TRUE(presenter.ShowFullScreen(AD_TYPE::INTERSTITIAL, {.countdownSec = 5}, {}));
    EXPECT_FALSE(presenter.ShowFullScreen(AD_TYPE::VIDEO, {.countdownSec = 5}, {}));
    presenter.Tick(10);
    EXPECT_FALSE(presenter.IsShowingFullScreen());
    EXPECT_TRUE(presenter.ShowFullScreen(AD_TYPE::VIDEO, {.countdownSec = 5}, {}));
}

} // namespace
