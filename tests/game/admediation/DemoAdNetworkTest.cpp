#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "game/admediation/DemoAdNetwork.h"

namespace {

using namespace std::chrono_literals;

struct Asked {
    uint64_t ticket;
    std::future<AdNetwork::Answer> answer;
};

DemoAdSettings Fast() {
    DemoAdSettings settings;
    settings.latencySec = 0;
    return settings;
}

// The answer arrives on the network's thread; the promise carries it back here.
Asked Ask(DemoAdNetwork& network, AD_TYPE type) {
    auto promise = std::make_shared<std::promise<AdNetwork::Answer>>();
    Asked asked{0, promise->get_future()};
    asked.ticket = network.Request("demo/unit", type, [promise](const AdNetwork::Answer& a) { promise->set_value(a); });
    return asked;
}

TEST(DemoAdNetworkTest, FillsFailsOrFindsNothingAsItsSettingsSay) {
    struct Case {
        const char* name;
        float fillRate;
        bool failAll;
        bool filled;
        const char* message;
    };
    const DemoAdSettings defaults;
    for (auto c : {Case{"fills every request", 1, false, true, ""},
                   Case{"fills nothing", 0, false, false, "No fill"},
                   Case{"fails every request", 1, true, false, defaults.errorMessage.c_str()}}) {
        SCOPED_TRACE(c.name);
        auto settings = Fast();
        settings.fillRate = c.fillRate;
        settings.failAll = c.failAll;
        DemoAdNetwork network(settings);
        auto asked = Ask(network, AD_TYPE::INTERSTITIAL);
        ASSERT_EQ(asked.answer.wait_for(10s), std::future_status::ready);
        auto answer = asked.answer.get();
        EXPECT_EQ(answer.filled, c.filled);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_EQ(network.Take(asked.ticket).has_value(), c.filled);
    }
}

TEST(DemoAdNetworkTest, AnswersOnItsOwnThreadNoSoonerThanItsLatency) {
    auto settings = Fast();
    settings.latencySec = 0.2f;
    settings.fillRate = 1;
    DemoAdNetwork network(settings);
    auto promise = std::make_shared<std::promise<std::thread::id>>();
    auto future = promise->get_future();
    const auto start = std::chrono::steady_clock::now();
    network.Request("demo/unit", AD_TYPE::VIDEO,
                    [promise](const AdNetwork::Answer&) { promise->set_value(std::this_thread::get_id()); });
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_NE(future.get(), std::this_thread::get_id());
}

TEST(DemoAdNetworkTest, HandsOverEachFilledAdOnceWithItsCountdownAndEarnings) {
    auto settings = Fast();
    settings.fillRate = 1;
    DemoAdNetwork network(settings);
    for (auto [type, countdown, paid] :
         {std::tuple{AD_TYPE::VIDEO, settings.videoCountdownSec, settings.videoPaidUsd},
          std::tuple{AD_TYPE::INTERSTITIAL, settings.interstitialCountdownSec, settings.interstitialPaidUsd},
          std::tuple{AD_TYPE::BANNER, 0.0f, settings.bannerPaidUsd}}) {
        auto asked = Ask(network, type);
        ASSERT_EQ(asked.answer.wait_for(10s), std::future_status::ready);
        auto ad = network.Take(asked.ticket);
        ASSERT_TRUE(ad);
        EXPECT_FALSE(ad->title.empty());
        EXPECT_EQ(ad->countdownSec, countdown);
        EXPECT_EQ(ad->paidType, 1);
        EXPECT_EQ(ad->paidValue, paid);
        EXPECT_FALSE(network.Take(asked.ticket)) << "taken already";
    }
}

TEST(DemoAdNetworkTest, AReleasedRequestIsNeverAnswered) {
    auto settings = Fast();
    settings.latencySec = 0.1f;
    DemoAdNetwork network(settings);
    auto answers = std::make_shared<std::atomic<int>>(0);
    network.Release(network.Request("demo/unit", AD_TYPE::INTERSTITIAL, [answers](const AdNetwork::Answer&) { ++*answers; }));
    auto later = Ask(network, AD_TYPE::INTERSTITIAL);
    ASSERT_EQ(later.answer.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(answers->load(), 0);
}

} // namespace
