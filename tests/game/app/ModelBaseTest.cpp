/*
 * Checks the events that a model sends to its own listeners. Unlike the global message table, a
 * model holds a listener at most once per key, and adding it again moves it to the end. Keys
 * belong to one model and one enumeration, and a key goes away with its last listener. Changes
 * made during an event apply from the next one, and Dispose drops all listeners.
 */
#include "game/app/ModelBase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/GameModelBase.h"
#include "game/app/ModelEvents.h"
#include "game/app/MsgType.h"

namespace {

struct Recorder {
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    // Notes only the name, since these tests are about who is called and in what order, not about
    // payloads.
    void OnEvent(const std::any&) { log->push_back(name); }
    Listener Bound() { return Listener::Bind(this, &Recorder::OnEvent); }
    std::string name;
    std::vector<std::string>* log;
};

// A model whose Dispose does its own work first, as the game's models do.
struct TestModel : GameModelBase {
    void Dispose() override {
        disposed = true;
        // The listeners are cleared by the base, so an override that left out this call would keep
        // them registered.
        GameModelBase::Dispose();
    }
    bool disposed = false;
};

class ModelBaseTest : public ::testing::Test {
protected:
    TestModel model;
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log};
};

TEST_F(ModelBaseTest, SendEventWithoutListenersDoesNothing) {
    model.SendEvent(SoundEvent::MUTE_UPDATE);
    EXPECT_EQ(model.KeyCount(), 0u);
}

TEST_F(ModelBaseTest, AddingTwiceRegistersOnceAndOneRemoveDropsTheKey) {
    model.AddListener(SoundEvent::MUTE_UPDATE, a.Bound());
    model.AddListener(SoundEvent::MUTE_UPDATE, a.Bound());
    model.SendEvent(SoundEvent::MUTE_UPDATE);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    // The second add made no second entry, so a single removal is enough to drop the key.
    model.RemoveListener(SoundEvent::MUTE_UPDATE, a.Bound());
    EXPECT_EQ(model.KeyCount(), 0u);
    model.SendEvent(SoundEvent::MUTE_UPDATE);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ModelBaseTest, AddingAgainMovesTheListenerToTheEnd) {
    model.AddListener(SettingEvent::VIBRATION_OPEN_STATE_CHANGE, a.Bound());
    model.AddListener(SettingEvent::VIBRATION_OPEN_STATE_CHANGE, b.Bound());
    model.AddListener(SettingEvent::VIBRATION_OPEN_STATE_CHANGE, a.Bound());
    model.SendEvent(SettingEvent::VIBRATION_OPEN_STATE_CHANGE);
    // The third add takes a out of the front and appends it, so a, b becomes b, a.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ModelBaseTest, EachModelAndEachEnumerationHasItsOwnKeys) {
    TestModel other;
    model.AddListener(SoundEvent::MUTE_UPDATE, a.Bound());
    model.AddListener(CharEvent::EXP_UPDATE, b.Bound());
    model.AddListener(MsgType::MENU_OPEN, b.Bound());
    other.AddListener(SoundEvent::MUTE_UPDATE, b.Bound());
    // Only a may answer: b listens to the same event on the other model and to other events on
    // this one.
    model.SendEvent(SoundEvent::MUTE_UPDATE);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(model.KeyCount(), 3u);
}

TEST_F(ModelBaseTest, ListenerRemovedDuringTheEventStillGetsIt) {
    model.AddListener(DailyEvent::DAILY_LOGIN, [this](const std::any&) {
        log.push_back("first");
        // The running event still reaches b, which comes later in its list. In the second event b
        // is gone, and removing it again does nothing, so the log ends with "first" alone.
        model.RemoveListener(DailyEvent::DAILY_LOGIN, b.Bound());
    });
    model.AddListener(DailyEvent::DAILY_LOGIN, b.Bound());
    model.SendEvent(DailyEvent::DAILY_LOGIN);
    model.SendEvent(DailyEvent::DAILY_LOGIN);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b", "first"}));
}

TEST_F(ModelBaseTest, ThrowingListenerStopsTheEvent) {
    model.AddListener(LobbyEvent::GAME_ORDER_CHANGE, [](const std::any&) { throw std::logic_error("bad"); });
    model.AddListener(LobbyEvent::GAME_ORDER_CHANGE, a.Bound());
    // The exception reaches the sender, and a, added after the throwing listener, is not called.
    EXPECT_THROW(model.SendEvent(LobbyEvent::GAME_ORDER_CHANGE), std::logic_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(ModelBaseTest, DisposeThroughTheBaseClearsEveryKey) {
    model.AddListener(SoundEvent::MUTE_UPDATE, a.Bound());
    model.AddListener(AchievementEvent::PROGRESS_UPDATE, b.Bound());
    ModelBase& asBase = model;
    // Called through the base reference to show that Dispose is virtual: the flag proves that the
    // override ran, and the key count of 0 that the base did its part too.
    asBase.Dispose();
    EXPECT_TRUE(model.disposed);
    EXPECT_EQ(model.KeyCount(), 0u);
    model.SendEvent(SoundEvent::MUTE_UPDATE);
    EXPECT_TRUE(log.empty());
}

} // namespace
