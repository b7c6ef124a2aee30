/*
 * Checks the in-game log console: lines written through the engine's log are captured with a
 * severity and a time, counted, filtered for display and summed up in the colour of the frame rate
 * label. The component starts listening only in its first frame, so the fixture runs one before a
 * test logs anything. The command field, which hands its text to a replaceable callback, is
 * checked as well.
 */
#include "game/app/Debugger.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/ProcessReset.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GMInstructionManager.h"
#include "support/LogCapture.h"

namespace {

struct DebuggerTest : ::testing::Test {
    eng::FrameLoop loop;
    Debugger* debugger = nullptr;

    void SetUp() override {
        eng::ProcessReset::All();
        auto* go = eng::GameObject::Create("Debugger");
        eng::DontDestroyOnLoad(go);
        debugger = go->AddComponent<Debugger>();
        loop.RunFrame(); // Start: it listens from now on
    }
    void TearDown() override { eng::ProcessReset::All(); }

    // Joins severity and text into one string per line and leaves out the time, which differs from
    // run to run.
    static std::vector<std::string> Types(const std::vector<LogData>& logs) {
        std::vector<std::string> out;
        for (const auto& l : logs) out.push_back(l.type + ":" + l.message);
        return out;
    }
};

TEST_F(DebuggerTest, EveryLineIsListedAndCountedBySeverityAndTheFrameRateLabelTakesTheWorstColour) {
    EXPECT_EQ(debugger->FpsColor(), glm::vec4(1.0f));
    eng::Log::Info("i");
    EXPECT_EQ(debugger->FpsColor(), glm::vec4(1.0f));
    eng::Log::Warning("w");
    const glm::vec4 yellow = debugger->FpsColor();
    // Yellow is recognised by its channels, much green and little blue, so the exact shade may
    // change without breaking the test.
    EXPECT_GT(yellow.g, 0.5f);
    EXPECT_LT(yellow.b, 0.5f);
    eng::Log::Assert("a");
    EXPECT_EQ(debugger->FpsColor(), yellow) << "an assertion is fatal, not an error";
    // An exception is listed as an error, so together with the next line it makes an error count
    // of 2.
    eng::Log::Exception("x");
    eng::Log::Error("e");
    EXPECT_EQ(debugger->FpsColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    eng::Log::Warning("w2");
    EXPECT_EQ(debugger->FpsColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "red wins";

    EXPECT_EQ(Types(debugger->LogInformations()),
              (std::vector<std::string>{"Info:i", "Warning:w", "Fatal:a", "Error:x", "Error:e", "Warning:w2"}));
    EXPECT_EQ(debugger->InfoLogCount(), 1);
    EXPECT_EQ(debugger->WarningLogCount(), 2);
    EXPECT_EQ(debugger->ErrorLogCount(), 2);
    EXPECT_EQ(debugger->FatalLogCount(), 1);
    const std::string time = debugger->LogInformations()[0].time;
    // The time has the form hh:mm:ss: eight characters with colons at positions 2 and 5.
    ASSERT_EQ(time.size(), 8u) << time;
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
}

TEST_F(DebuggerTest, AFilterHidesItsSeverityFromTheListButKeepsCountingIt) {
    eng::Log::Info("i");
    eng::Log::Warning("w");
    // The filter acts when the list is read, not when a line is recorded. That is why "w2", logged
    // while warnings are hidden, is counted now and appears once they are shown again.
    debugger->SetFilter("Warning", false);
    eng::Log::Warning("w2");
    eng::Log::Error("e");
    EXPECT_EQ(Types(debugger->VisibleLogs()), (std::vector<std::string>{"Info:i", "Error:e"}));
    EXPECT_EQ(debugger->WarningLogCount(), 2);
    debugger->SetFilter("Info", false);
    debugger->SetFilter("Error", false);
    EXPECT_TRUE(debugger->VisibleLogs().empty());
    debugger->SetFilter("Warning", true);
    EXPECT_EQ(Types(debugger->VisibleLogs()), (std::vector<std::string>{"Warning:w", "Warning:w2"}));
}

TEST_F(DebuggerTest, ClearEmptiesTheListAndTheCountsAndTheLabelTurnsWhiteAgain) {
    eng::Log::Error("e");
    eng::Log::Warning("w");
    // Counts and list have to be cleared together: the label colour would otherwise still tell of
    // an error that is no longer listed.
    debugger->Clear();
    EXPECT_TRUE(debugger->LogInformations().empty());
    EXPECT_EQ(debugger->ErrorLogCount() + debugger->WarningLogCount() + debugger->InfoLogCount() +
                  debugger->FatalLogCount(),
              0);
    EXPECT_EQ(debugger->FpsColor(), glm::vec4(1.0f));
}

TEST_F(DebuggerTest, ACommandGoesToItsHandlerAndTheFieldIsEmptiedEitherWay) {
    {
        test::LogCapture log;
        debugger->SetCommand("coins 100");
        // With no callback set the command is dropped with a log line, and the field is emptied
        // all the same.
        debugger->gmInstructionHandle();
        EXPECT_TRUE(log.Has("No gm instruction callback was registered!"));
        EXPECT_EQ(debugger->Command(), "");
    }
    std::vector<std::string> seen;
    debugger->gmInstructionHandleCallback = [&](const std::string& text) {
        seen.push_back(text);
        // The manager turns down every command tried here, so this also covers a callback that
        // returns false: the field is still emptied.
        return GMInstructionManager::inst().GMInstructionHandle(text);
    };
    debugger->SetCommand("level 5");
    debugger->gmInstructionHandle();
    EXPECT_EQ(seen, std::vector<std::string>{"level 5"});
    EXPECT_EQ(debugger->Command(), "");
    EXPECT_FALSE(GMInstructionManager::inst().GMInstructionHandle("anything")) << "the game has no commands";
}

TEST_F(DebuggerTest, LinesFromOtherThreadsAreCapturedToo) {
    // Four threads write 100 lines each. An unguarded counter or list could lose some of them, so
    // both must come to exactly 400. Joining first makes sure that no thread is still writing when
    // they are read.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) eng::Log::Info("worker");
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(debugger->InfoLogCount(), 400);
    EXPECT_EQ(debugger->LogInformations().size(), 400u);
}

} // namespace
