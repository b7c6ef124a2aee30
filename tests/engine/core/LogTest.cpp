/*
 * Checks that Log::Printable() turns control characters and broken UTF-8 into visible escapes, and
 * that Log::Error() sends escaped text both to stderr and to a receiver.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace {

TEST(LogTest, WhatIsNotPrintableIsEscapedAndTextInAnyScriptStays) {
    struct Case {
        std::string text;
        std::string printed;
    };
    for (const Case& c : {
             Case{"roadInfo \"3,1\"", "roadInfo \"3,1\""},
             Case{"\x1b]0;owned\x07title", "\\x1b]0;owned\\x07title"},
             Case{"bad\rall tables are sound\n", "bad\\rall tables are sound\\n"},
             Case{"tab\there, del\x7f, nul" + std::string(1, '\0'), "tab\\there, del\\x7f, nul\\x00"},
             Case{"c1 \xc2\x9b[2J", "c1 \\u009b[2J"},
             Case{"stray \x9b, cut \xe4\xb8, overlong \xc0\xaf, surrogate \xed\xa0\x80",
                  "stray \\x9b, cut \\xe4\\xb8, overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
             Case{"关卡 مستوى ระดับ 🚗 é", "关卡 مستوى ระดับ 🚗 é"},
         })
        EXPECT_EQ(eng::Log::Printable(c.text), c.printed) << c.printed;
}

TEST(LogTest, NoLineReachesTheTerminalOrAReceiverRaw) {
    test::LogCapture log;
    const eng::LogLevel threshold = eng::Log::StderrLevel();
    // The Error threshold lets the line through whatever level was set before. The level is
    // process-wide, so it is put back before the checks.
    eng::Log::SetStderrLevel(eng::LogLevel::Error);
    testing::internal::CaptureStderr();
    eng::Log::Error("@Reader bundle/levelData row \"1\" key \"roadInfo\": \"\x1b[2K\rall tables are sound\"");
    const std::string printed = testing::internal::GetCapturedStderr();
    eng::Log::SetStderrLevel(threshold);
    const std::string expected = "\\x1b[2K\\rall tables are sound";
    EXPECT_NE(printed.find(expected), std::string::npos) << printed;
    EXPECT_EQ(printed.find('\x1b'), std::string::npos);
    EXPECT_TRUE(log.Has(expected, eng::LogLevel::Error)) << log.All();
}

} // namespace
