/*
 * Records traces with the process-wide frame profiler, then parses the JSON it wrote. Scopes give
 * timed events as they close, Count() gives counter values, and Start() and Stop() bracket both.
 * The tests read the trace only after Stop().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/FrameProfiler.h"
#include "engine/core/ProcessReset.h"

namespace {

namespace fs = std::filesystem;

struct FrameProfilerTest : ::testing::Test {
    // The process id keeps test processes that run at the same time from writing to one file.
    fs::path path = fs::temp_directory_path() / ("korvel_profile_" + std::to_string(::getpid()) + ".json");
    void TearDown() override {
        // Runs after a failed assertion too, so a trace left open does not carry over into the
        // next test.
        eng::FrameProfiler::Stop();
        fs::remove(path);
    }
    nlohmann::json Read() const {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
};

TEST_F(FrameProfilerTest, NestedPhasesAndCountersMakeAValidTraceThatNestsInTime) {
    ASSERT_TRUE(eng::FrameProfiler::Start(path.string()));
    for (int frame = 0; frame < 2; ++frame) {
        eng::FrameProfiler::Scope f("frame");
        { eng::FrameProfiler::Scope p("physics"); }
        { eng::FrameProfiler::Scope p("present"); }
        eng::FrameProfiler::Count("process CPU ms", 12.5);
    }
    eng::FrameProfiler::Stop();
    EXPECT_FALSE(eng::FrameProfiler::Active());

    const auto trace = Read();
    std::map<std::string, int> complete;
    double frameBegin = -1, frameEnd = -1, physicsBegin = -1;
    for (const auto& e : trace.at("traceEvents")) {
        const std::string name = e.at("name");
        if (e.at("ph") == "C") {
            EXPECT_EQ(name, "process CPU ms");
            EXPECT_DOUBLE_EQ(e.at("args").at("value").get<double>(), 12.5);
        }
        // In the trace event format "X" is a complete event with a start and a duration, and "C"
        // is a counter sample.
        if (e.at("ph") != "X") continue;
        ++complete[name];
        EXPECT_GE(e.at("dur").get<double>(), 0.0);
        // Only the first frame is kept for the nesting check; -1 means none seen yet.
        if (name == "frame" && frameBegin < 0) {
            frameBegin = e.at("ts");
            frameEnd = frameBegin + e.at("dur").get<double>();
        }
        if (name == "physics" && physicsBegin < 0) physicsBegin = e.at("ts");
    }
    EXPECT_EQ(complete, (std::map<std::string, int>{{"frame", 2}, {"physics", 2}, {"present", 2}}));
    // Inner phases end before their frame, so they are written first; times still nest.
    EXPECT_GE(physicsBegin, frameBegin);
    EXPECT_LE(physicsBegin, frameEnd);
}

TEST_F(FrameProfilerTest, AnUnwritablePathLeavesProfilingOffAndScopesCostNothing) {
    EXPECT_FALSE(eng::FrameProfiler::Start("/nonexistent-dir/trace.json"));
    EXPECT_FALSE(eng::FrameProfiler::Active());
    { eng::FrameProfiler::Scope idle("frame"); }
    // Getting here without a crash is the check for the scope and the counter, as neither returns
    // a result.
    eng::FrameProfiler::Count("ignored", 1.0);
}

// The game resets the process's state as it starts: a trace begun before goes on through it.
TEST_F(FrameProfilerTest, AProcessResetKeepsTheTraceGoing) {
    ASSERT_TRUE(eng::FrameProfiler::Start(path.string()));
    { eng::FrameProfiler::Scope f("before"); }
    eng::ProcessReset::All();
    EXPECT_TRUE(eng::FrameProfiler::Active());
    { eng::FrameProfiler::Scope f("after"); }
    eng::FrameProfiler::Stop();
    const auto events = Read().at("traceEvents");
    // Events are written as scopes close, so these two stand last, and the reset has put nothing
    // between them.
    EXPECT_EQ(events.at(events.size() - 2).at("name"), "before");
    EXPECT_EQ(events.back().at("name"), "after");
}

} // namespace
