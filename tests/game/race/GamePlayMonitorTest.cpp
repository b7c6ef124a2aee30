/*
 * Checks how shape changes are recorded as text and how a race's start and finish reach the
 * analytics file. The monitor is called through static functions, so its record lasts from call to
 * call until GameStart empties it. Prefs are opened first because their directory is where the
 * analytics file appears.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/race/GamePlayMonitor.h"
#include "game/services/AnalyticsSink.h"
#include "support/TempDir.h"

namespace {

TEST(GamePlayMonitorTest, RecordsShapeChangesAndStartsAfreshEachRace) {
    eng::PlayerPrefs::OpenInMemory();
    GamePlayMonitor::GameStart(3);
    GamePlayMonitor::PlayerTrans(3, PlayerType::Car, true);
    GamePlayMonitor::PlayerTrans(7, PlayerType::Wing, false);
    // Entries are joined with ';' and the flag prints as 1 or 0, so (7, Wing, false) becomes
    // 7,6,0.
    EXPECT_EQ(GamePlayMonitor::TransParam(), "3,2,1;7,6,0");
    GamePlayMonitor::GameStart(4);
    EXPECT_EQ(GamePlayMonitor::TransParam(), "");
    GamePlayMonitor::PlayerTrans(-1, PlayerType::Boat, true);
    EXPECT_EQ(GamePlayMonitor::TransParam(), "-1,1,1");
}

TEST(GamePlayMonitorTest, StartAndEndGoToTheAnalyticsFile) {
    test::TempDir data;
    ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
    GamePlayMonitor::GameStart(11);
    GamePlayMonitor::FinishGame(2);
    const std::string text = test::ReadFile(data.Path() / AnalyticsSink::FILE_NAME);
    EXPECT_NE(text.find("\"event\":\"game_start\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"game_stage\":11"), std::string::npos);
    EXPECT_NE(text.find("\"rank\":2"), std::string::npos);
    EXPECT_NE(text.find("\"game_time\":0"), std::string::npos);
    // Moves prefs off the temporary directory before `data` goes out of scope.
    eng::PlayerPrefs::OpenInMemory();
}

} // namespace
