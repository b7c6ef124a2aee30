/*
 * Checks that web requests made without a transport fail only after the call has returned, when
 * the main queue is pumped, and that the failure reaches the log and the error callback where one
 * was given.
 */
#include <gtest/gtest.h>

#include "game/services/WebTool.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using WebToolTest = test::ServicesFixture;

TEST_F(WebToolTest, WithNoTransportEveryRequestFailsLaterAndOnlyTheErrorPathsRun) {
    test::LogCapture log;
    std::vector<std::string> calls;
    WebTool::Get(
        "https://example.invalid/a", [&](const std::string&) { calls.push_back("body"); },
        [&](const std::string& text) { calls.push_back("error:" + text); });
    WebTool::NewGet("https://example.invalid/b", [&](const std::string&) { calls.push_back("new body"); });
    WebTool::SendPost("https://example.invalid/c", {{"k", "v"}});
    EXPECT_TRUE(calls.empty());
    // The post has no callback, so its log line is the sign to wait for; the short pump afterwards
    // gives a stray callback time to show.
    ASSERT_TRUE(PumpUntil([&] { return log.Has("@WebTool->SendPost"); }));
    Pump(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"error:"}));
    EXPECT_TRUE(log.Has(std::string("获取PHP数据失败： https://example.invalid/a  ") + WebTool::NO_TRANSPORT,
                        eng::LogLevel::Warning))
        << log.All();
    EXPECT_TRUE(log.Has("https://example.invalid/c failed: ", eng::LogLevel::Warning));
}

} // namespace
