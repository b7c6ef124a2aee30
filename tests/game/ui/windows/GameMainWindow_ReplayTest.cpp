// Watching the race just lost from the finish window, headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/ReplayStore.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "support/LogCapture.h"
#include "uikit/GButton.h"
#include "uikit/GTextField.h"

namespace {

using GameMainWindowReplayTest = RaceScreenFixture;

// Loses a race on purpose, watches it again from the finish window and compares the outcome with
// what was recorded. The record is copied and the coins are counted before the replay starts, so
// that both can be held against the values found afterwards. Control passes from the race to the
// finish window, to the replay, and back to the same level waiting for its start.
TEST_F(GameMainWindowReplayTest, WatchAgainPlaysTheLostRaceAndChangesNoProgress) {
    Launch(2);
    RaceToFinish(false); // on foot: lost
    ASSERT_FALSE(Finish()->IsWin());
    ASSERT_TRUE(ReplayStore::Last());
    const RaceRecord lost = ReplayStore::Last()->record;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "replays" / "level-2.json")) << "kept beside the save";
    ASSERT_TRUE(Finish()->Panel()->btnWatch->Visible());
    const int coins = KorvelModel::inst().GetCoin();

    test::LogCapture log;
    Click(Finish()->Panel()->btnWatch);
    ASSERT_TRUE(RunUntil([&] { return Finish() == nullptr; }, 2.0));
    EXPECT_TRUE(Screen().IsWatchingReplay());
    EXPECT_EQ(Main().lblLevel->Text(), "Replay of level 2");
    // It starts after as many steps as the race waited for its start (the spin after launch).
    EXPECT_TRUE(RunUntil([] { return GameControl::inst()->GameState() == GameProcessState::Start; }, 3.0));
    EXPECT_GT(lost.waitSteps, 60) << "the lost race began after the 1.5 s spin";
    // The same wait in wall time: 1.5 s are 1,500,000 microseconds.
    EXPECT_GE(lost.waitWallMicros, 1'500'000);

    ASSERT_TRUE(RunUntil([&] { return !Screen().IsWatchingReplay(); }, 120.0));
    EXPECT_EQ(Finish(), nullptr) << "a replay ends without the finish window";
    // The rank reached by the replay has to equal the recorded one, which shows that the run was
    // repeated and not merely shown to its end.
    EXPECT_TRUE(log.Has("@GameMainWindow->OnReplayFinished rank " + std::to_string(lost.rank) + " as recorded"))
        << log.All();
    EXPECT_TRUE(log.Has("@GameTool->ShowGameTip Replay over: rank " + std::to_string(lost.rank)));
    EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::WaitStart) << "the level is set up again";
    EXPECT_EQ(Main().lblLevel->Text(), "Level 2");
    EXPECT_EQ(KorvelModel::inst().GetCoin(), coins);
    EXPECT_EQ(ReplayStore::Last()->record.seed, lost.seed) << "watching keeps no replay of its own";
}

} // namespace
