#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/GameAnalytics.h"
#include "support/TempDir.h"

namespace {

TEST(GameAnalyticsTest, OneJsonLinePerEventInTheDataDirectory) {
    test::TempDir data;
    ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
    GameAnalytics::inst().SendGameStartEvent(5);
    GameAnalytics::inst().SendGameEndEvent(5, 42, 1);
    std::istringstream lines(test::ReadFile(data.Path() / "analytics.jsonl"));
    std::string first, second;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    auto start = nlohmann::json::parse(first);
    auto end = nlohmann::json::parse(second);
    EXPECT_EQ(start["event"], "game_start");
    EXPECT_EQ(start["params"], (nlohmann::json{{"game_stage", 5}}));
    EXPECT_TRUE(start["time"].is_number_unsigned());
    EXPECT_EQ(end["event"], "game_end");
    EXPECT_EQ(end["params"], (nlohmann::json{{"game_stage", 5}, {"game_time", 42}, {"rank", 1}}));
    EXPECT_EQ(std::filesystem::status(data.Path() / "analytics.jsonl").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the player's alone, whatever the umask";
    eng::PlayerPrefs::OpenInMemory();
}

TEST(GameAnalyticsTest, WithoutADataDirectoryEventsGoNowhere) {
    eng::PlayerPrefs::OpenInMemory();
    EXPECT_TRUE(AnalyticsSink::inst().FilePath().empty());
    GameAnalytics::inst().SendGameStartEvent(1); // must not throw or write anywhere
}

} // namespace
