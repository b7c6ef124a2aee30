/*
 * Checks the global message table, which maps an enumeration value to an ordered list of
 * listeners. Sending calls them in the order they were added, with an optional payload. The same
 * listener may be added more than once and is then removed one entry at a time. A send works on
 * the list as it stood at the start, so listeners may change the table while they run.
 */
#include "game/app/Message.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/ModelEvents.h"
#include "game/app/MsgType.h"

namespace {

// A subscriber that records each call as "<name>:<payload>", "-" for a null payload.
struct Recorder {
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnEvent(const std::any& payload) {
        log->push_back(name + ":" +
                       (payload.has_value() ? std::to_string(std::any_cast<int>(payload)) : "-"));
    }
    // Builds a new delegate on each call. They are equal because object and method are the same,
    // so a later call can remove what an earlier one added.
    Listener Bound() { return Listener::Bind(this, &Recorder::OnEvent); }
    std::string name;
    std::vector<std::string>* log;
};

class MessageTest : public ::testing::Test {
protected:
    // The table is static and outlives a test, so it is emptied before and after; leftover
    // listeners would also point to recorders that are gone.
    void SetUp() override { Message::ResetInstance(); }
    void TearDown() override { Message::ResetInstance(); }
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log}, c{"c", &log};
};

TEST_F(MessageTest, SendDeliversPayloadInOrderAndUnknownKeyDoesNothing) {
    Message::Send(MsgType::GAME_START, 1);
    // Sending to a key without listeners must not create an entry for it.
    EXPECT_EQ(Message::KeyCount(), 0u);

    Message::AddListener(MsgType::SPEED_UPGRADE, a.Bound());
    Message::AddListener(MsgType::SPEED_UPGRADE, b.Bound());
    Message::Send(MsgType::SPEED_UPGRADE, 2);
    Message::Send(MsgType::SPEED_UPGRADE);
    Message::Send(MsgType::GAME_START, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "a:-", "b:-"}));
}

TEST_F(MessageTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    Message::AddListener(MsgType::GET_COIN, a.Bound());
    Message::AddListener(MsgType::GET_COIN, a.Bound());
    Message::Send(MsgType::GET_COIN);
    EXPECT_EQ(log.size(), 2u);

    // One removal takes one of the two entries, so the next send makes one call. The second
    // removal empties the list, and the key goes with it.
    Message::RemoveListener(MsgType::GET_COIN, a.Bound());
    log.clear();
    Message::Send(MsgType::GET_COIN);
    EXPECT_EQ(log.size(), 1u);

    Message::RemoveListener(MsgType::GET_COIN, a.Bound());
    EXPECT_EQ(Message::KeyCount(), 0u);
    log.clear();
    Message::Send(MsgType::GET_COIN);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageTest, RemoveTakesTheLastOccurrenceAndIgnoresStrangers) {
    Message::AddListener(MsgType::USE_COIN, a.Bound());
    Message::AddListener(MsgType::USE_COIN, b.Bound());
    Message::AddListener(MsgType::USE_COIN, a.Bound());
    // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a and
    // turn the expected order round.
    Message::RemoveListener(MsgType::USE_COIN, a.Bound());
    Message::RemoveListener(MsgType::USE_COIN, c.Bound());      // never added
    Message::RemoveListener(MsgType::PLAYER_IN_END, b.Bound()); // unknown key
    Message::Send(MsgType::USE_COIN, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0"}));
}

TEST_F(MessageTest, SameNumberInAnotherEnumerationIsAnotherKey) {
    // MsgType 0 vs SoundEvent 0, MsgType 6 vs SoundEvent 0 with both in one table.
    Message::AddListener(MsgType::MENU_OPEN, a.Bound());
    Message::AddListener(SoundEvent::MUTE_UPDATE, b.Bound());
    Message::AddListener(MsgType::GAME_START, c.Bound());
    EXPECT_EQ(Message::KeyCount(), 3u);

    Message::Send(SoundEvent::MUTE_UPDATE, 0);
    // Neither listener is registered under the key it is removed from, so both calls must do
    // nothing. If the two zeros shared a key, these lines would remove the real listeners and the
    // send below would reach nobody.
    Message::RemoveListener(SoundEvent::MUTE_UPDATE, a.Bound());
    Message::RemoveListener(MsgType::MENU_OPEN, b.Bound());
    Message::Send(MsgType::MENU_OPEN, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"b:0", "a:6"}));
    EXPECT_EQ(Message::ListenerCount(MsgType::GAME_START), 1);
}

TEST_F(MessageTest, ChangesDuringASendApplyFromTheNextSend) {
    // a unsubscribes b (later in the list) and subscribes c: this send still reaches b, not c.
    Message::AddListener(MsgType::CHANGE_SHAPE, Listener::Bind(&a, 1, [this](const std::any& payload) {
                             a.OnEvent(payload);
                             // The change goes into the table at once, but the send that is
                             // running keeps its own list, so b is still called after this.
                             Message::RemoveListener(MsgType::CHANGE_SHAPE, b.Bound());
                             Message::AddListener(MsgType::CHANGE_SHAPE, c.Bound());
                         }));
    Message::AddListener(MsgType::CHANGE_SHAPE, b.Bound());
    Message::Send(MsgType::CHANGE_SHAPE, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));

    log.clear();
    // The empty body does not matter: owner and id 1 match the listener added above. Its first
    // call had already swapped b for c, so only c is left for the second send.
    Message::RemoveListener(MsgType::CHANGE_SHAPE, Listener::Bind(&a, 1, [](const std::any&) {}));
    Message::Send(MsgType::CHANGE_SHAPE, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"c:2"}));
}

TEST_F(MessageTest, AListenerMayRemoveItselfWhileItRuns) {
    int calls = 0;
    // The lambda cannot use the delegate it is being wrapped into, so it removes an equal one
    // built from the same owner and id. Its entry disappears while it is still running, and the
    // second send finds no key.
    const Listener self = Listener::Bind(&calls, 1, [&calls](const std::any&) {
        ++calls;
        Message::RemoveListener(MsgType::COIN_MOVE_COMPLETE,
                                Listener::Bind(&calls, 1, [](const std::any&) {}));
    });
    Message::AddListener(MsgType::COIN_MOVE_COMPLETE, self);
    Message::Send(MsgType::COIN_MOVE_COMPLETE);
    Message::Send(MsgType::COIN_MOVE_COMPLETE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Message::KeyCount(), 0u);
}

TEST_F(MessageTest, ThrowingListenerStopsTheSendAndReachesTheSender) {
    Message::AddListener(MsgType::START_NEXT_GAME, [](const std::any&) { throw std::runtime_error("boom"); });
    Message::AddListener(MsgType::START_NEXT_GAME, b.Bound());
    // The exception passes through Send to the caller, and b, next in the list, is not reached.
    // The table is untouched by it: both listeners are still registered.
    EXPECT_THROW(Message::Send(MsgType::START_NEXT_GAME, 1), std::runtime_error);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Message::ListenerCount(MsgType::START_NEXT_GAME), 2);
}

} // namespace
