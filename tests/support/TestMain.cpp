// Tests run headless on a virtual clock and keep stderr for failures, not for the warnings
// that the bad-input cases provoke on purpose (LogCapture sees every line).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
    return RUN_ALL_TESTS();
}
