/*
 * Checks the event table that carries third-party answers to the game. Listeners are registered by
 * event type, and SendEvent hands the delivery to a main-thread queue that the test installs, so
 * an event is heard at a drain whichever thread raised it. With no queue installed it is dropped
 * with an error.
 */
#include <gtest/gtest.h>

#include "game/services/ThirdEvent.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

struct ThirdEventTest : test::ServicesFixture {
    std::vector<std::string> heard;
    Listener onLink = Listener::Bind(this, &ThirdEventTest::OnLink);
    // The cast needs the exact type: a bare literal would be stored as a char pointer and throw,
    // hence the std::string around each payload.
    void OnLink(const std::any& url) { heard.push_back(std::any_cast<std::string>(url)); }
    static void UseDispatcher() {
        ThirdEvent::inst().SetMainThread(
            [](std::function<void()> t) { eng::Dispatcher::Main().Post(std::move(t)); });
    }
};

TEST_F(ThirdEventTest, ListenersHearAnEventOnTheNextDrainAndOnceEach) {
    UseDispatcher();
    auto& events = ThirdEvent::inst();
    events.AddListener(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, onLink);
    // A second Bind of the same object and method equals the first, so it is not added again.
    events.AddListener(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, Listener::Bind(this, &ThirdEventTest::OnLink));
    EXPECT_EQ(events.ListenerCount(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL), 1);
    events.SendEvent(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, std::string("a"));
    // Joining at once fixes the order, with b queued after a.
    std::thread([&] { events.SendEvent(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, std::string("b")); }).join();
    events.SendEvent(THIRD_EVENT_TYPE::TET_FB_INIT_COMPLETE); // nobody listens: nothing happens
    EXPECT_TRUE(heard.empty()) << "not even when raised on the main thread";
    eng::Dispatcher::Main().Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    events.RemoveListener(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, onLink);
    events.SendEvent(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, std::string("c"));
    eng::Dispatcher::Main().Drain();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ThirdEventTest, WithoutAMainThreadQueueAnEventIsAnErrorAndAGoneTableHearsNothing) {
    test::LogCapture log;
    ThirdEvent::inst().AddListener(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, onLink);
    ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, std::string("a"));
    EXPECT_TRUE(log.Has("there is no main-thread queue yet; event 13 dropped", eng::LogLevel::Error));

    UseDispatcher();
    ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_FB_DEEP_LINK_URL, std::string("b"));
    // Event b is already queued when its table goes, so the drain has to notice that and call
    // nobody.
    ThirdEvent::ResetInstance();
    eng::Dispatcher::Main().Drain();
    EXPECT_TRUE(heard.empty());
}

} // namespace
