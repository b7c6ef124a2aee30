/*
 * Drives the event sink against a real directory and reads back what reaches the disk, first
 * through a path that cannot be written and then through a file close to its size limit. Both
 * tests push events through one helper and judge the result by line counts, file sizes and
 * captured log lines. The sink is a singleton, so the fixture opens the preferences, resets the
 * sink and then asks for its path, in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AnalyticsSink.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct AnalyticsSinkTest : ::testing::Test {
    test::TempDir data;
    fs::path file;
    void SetUp() override {
        ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
        AnalyticsSink::ResetInstance();
        file = AnalyticsSink::inst().FilePath();
    }
    void TearDown() override {
        AnalyticsSink::ResetInstance();
        eng::PlayerPrefs::OpenInMemory();
    }
    static void Send(int times) {
        for (int i = 0; i < times; ++i) AnalyticsSink::inst().SendEvent("game_start", {{"game_stage", i}});
    }
};

TEST_F(AnalyticsSinkTest, AFailingFileIsLoggedOnceAndAgainWhenItTakesEventsOnceMore) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> spoil; // false where this machine cannot make the fault
    };
    const Case cases[] = {
        {"the disk is full",
         [](const fs::path& f) {
             // /dev/full exists on Linux and fails each write with "no space left"; elsewhere the
             // case is skipped.
             if (!fs::exists("/dev/full")) return false;
             fs::create_symlink("/dev/full", f);
             return true;
         }},
        {"the file cannot be opened", [](const fs::path& f) { return fs::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.spoil(file)) continue;
        test::LogCapture log;
        Send(3);
        EXPECT_EQ(log.Count("cannot write to " + file.string(), eng::LogLevel::Warning), 1) << log.All();
        EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 1) << log.All();

        // Removes the link or the empty directory itself, not /dev/full, so the next send can
        // create a plain file.
        fs::remove(file);
        Send(2);
        EXPECT_EQ(log.Count("takes events again"), 1) << log.All();
        const std::string text = test::ReadFile(file);
        // Two lines, not five: the three events that failed are not replayed.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
        fs::remove(file);
    }
}

TEST_F(AnalyticsSinkTest, TheFileMovesAsideBeforeItPassesTheRotationSize) {
    // Ten bytes below the limit, so a single event line no longer fits and the whole old file has
    // to move first.
    const std::string old(AnalyticsSink::ROTATE_BYTES - 10, 'x');
    std::ofstream(file, std::ios::binary) << old;
    std::ofstream(file.string() + ".1") << "older still";
    Send(1);
    EXPECT_EQ(test::ReadFile(file.string() + ".1"), old); // the one before is replaced
    const auto first = fs::file_size(file);
    // Under 100 bytes means the new file holds the new event and none of the old text.
    EXPECT_LT(first, 100u);
    Send(1); // far from the size: no rotation
    EXPECT_GT(fs::file_size(file), first);
    EXPECT_EQ(test::ReadFile(file.string() + ".1"), old);
}

} // namespace
