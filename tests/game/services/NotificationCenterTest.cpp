/*
 * Checks when the notification centre notes the time of its new-game reminder, and that its on/off
 * switch is kept and announced. The saved time is UTC seconds held as text, and messages such as
 * PRELOAD_FINISH trigger the work. Init has to come first in each test, as it reads the saved
 * state. A virtual clock moves time forward, so the limit of one day can be tested to the second.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/services/NotificationCenter.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

constexpr uint32_t kNow = 1700000000;
// 84600 seconds, half an hour short of a full day.
constexpr uint32_t kDay = 23 * 3600 + 1800; // NEW_GAME_TRIGER_HOUR

using NotificationCenterTest = test::ServicesFixture;

TEST_F(NotificationCenterTest, GoingToTheBackgroundSchedulesTheRemindersAndNotesTheTime) {
    NotificationCenter::inst().Init();
    clock->Advance(60);
    NotificationCenter::inst().CheckNotification();
    EXPECT_EQ(eng::PlayerPrefs::GetString("LastNotiNewGameUtc"), std::to_string(kNow + 60));
    EXPECT_EQ(NotificationCenter::inst().LastNotiNewGameUtc(), kNow + 60);
}

TEST_F(NotificationCenterTest, TheFirstPreloadFinishNotesTheTimeOnceADayHasPassed) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> after; // none: the key is still absent
        bool warning;
    };
    // The limit itself counts as passed: a saved time 84599 seconds old stays as it is, and one
    // 84600 seconds old is replaced by the current time.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false}, // absent counts as now
        {std::to_string(kNow - kDay + 1), std::to_string(kNow - kDay + 1), false},
        {std::to_string(kNow - kDay), std::to_string(kNow), false},
        {"1600000000", std::to_string(kNow), false},
        {"soon", "soon", true}, // not a time: counts as now, and the text stays until a time replaces it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        eng::ProcessReset::All();
        // The case before moved its clock on by two of these days, so each case gets a new one at
        // the start time. The data directory is emptied as well, so that "absent" really means no
        // key.
        clock = std::make_shared<eng::VirtualTimeSource>(test::kStartWallMicros);
        eng::Clock::Main().SetSource(clock);
        std::filesystem::remove_all(data.Path());
        ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
        if (c.stored) eng::PlayerPrefs::SetString("LastNotiNewGameUtc", *c.stored);
        test::LogCapture log;
        NotificationCenter::inst().Init();
        Message::Send(MsgType::PRELOAD_FINISH);
        // By now the limit has passed for each case, so a second check would write a new time and
        // break the expected values.
        clock->Advance(2.0 * kDay);
        Message::Send(MsgType::PRELOAD_FINISH); // the first one only
        if (c.after)
            EXPECT_EQ(eng::PlayerPrefs::GetString("LastNotiNewGameUtc"), *c.after);
        else
            EXPECT_FALSE(eng::PlayerPrefs::HasKey("LastNotiNewGameUtc"));
        EXPECT_EQ(log.Has("saved \"LastNotiNewGameUtc\" \"soon\" is not UTC seconds", eng::LogLevel::Warning),
                  c.warning);
    }
}

TEST_F(NotificationCenterTest, TheSwitchIsSavedAndAnnounced) {
    std::vector<bool> states;
    const Listener onSwitch([&](const std::any& state) { states.push_back(std::any_cast<bool>(state)); });
    Message::AddListener(MsgType::NOTIFICATION_SWITCH, onSwitch);
    NotificationCenter::inst().Init();
    EXPECT_TRUE(NotificationCenter::inst().IsOpen());
    NotificationCenter::inst().SwitchNotification();
    // The default of 1 would show up here if the switch had not been saved.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("OpenLocalNotification", 1), 0);
    // A new instance has to learn the state from the preferences, as after a restart.
    NotificationCenter::ResetInstance();
    NotificationCenter::inst().Init();
    EXPECT_FALSE(NotificationCenter::inst().IsOpen());
    NotificationCenter::inst().SwitchNotification();
    // Two entries for two switches: neither call of Init announces anything.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    // The listener refers to the local vector, so it must be gone before the test returns.
    Message::RemoveListener(MsgType::NOTIFICATION_SWITCH, onSwitch);
}

} // namespace
