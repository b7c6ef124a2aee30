/*
 * Keeps recorded races through ReplayStore and checks which files remain on disk and which race is
 * remembered in memory. The store is process-wide state, so each test resets it at both ends and
 * sets the directory itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/ProcessReset.h"
#include "game/race/ReplayStore.h"
#include "support/TempDir.h"

namespace {

RaceRecord RaceOf(int level) {
    RaceRecord record;
    record.level = level;
    // The replay loader refuses a generator state of all zeros, so the record gets a non-zero one.
    record.trackRandom = {{1, 1, 1, 1}};
    return record;
}

TEST(ReplayStoreTest, KeepsTheLastRaceOfEachLevelAndNoMoreThanFiftyFiles) {
    eng::ProcessReset::All();
    test::TempDir dir;
    ReplayStore::SetDirectory(dir.Path() / "replays");
    ASSERT_TRUE(ReplayStore::Keep(RaceOf(1)));
    RaceRecord again = RaceOf(1);
    again.seed = 99;
    const auto file = ReplayStore::Keep(again);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->filename(), "level-1.json");
    EXPECT_NE(test::ReadFile(*file).find("\"seed\": 99"), std::string::npos) << "the later race of a level wins";
    ASSERT_TRUE(ReplayStore::Last());
    EXPECT_EQ(ReplayStore::Last()->record.seed, 99u);

    for (int level = 2; level <= 55; ++level) {
        // The previous level's file is aged before the next one is kept, so lower levels are
        // older: level 1 becomes 98 hours old, level 54 only 45. With 55 levels kept and room for
        // 50, levels 1 to 5 have to go.
        std::filesystem::last_write_time(ReplayStore::FileOf(level - 1),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(100 - level));
        ASSERT_TRUE(ReplayStore::Keep(RaceOf(level)));
    }
    size_t count = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.Path() / "replays")) {
        ++count;
        EXPECT_EQ(entry.path().extension(), ".json") << "no temporary file stays";
    }
    EXPECT_EQ(count, ReplayStore::MAX_FILES);
    EXPECT_FALSE(std::filesystem::exists(ReplayStore::FileOf(1))) << "the oldest go first";
    EXPECT_FALSE(std::filesystem::exists(ReplayStore::FileOf(5)));
    EXPECT_TRUE(std::filesystem::exists(ReplayStore::FileOf(6)));
    EXPECT_TRUE(std::filesystem::exists(ReplayStore::FileOf(55)));
    eng::ProcessReset::All();
}

TEST(ReplayStoreTest, WithoutAFolderOnlyTheLastRaceIsRemembered) {
    eng::ProcessReset::All();
    ReplayStore::SetDirectory({});
    // Keep returns no path here, yet the race still has to become the last one.
    EXPECT_FALSE(ReplayStore::Keep(RaceOf(3)));
    ASSERT_TRUE(ReplayStore::Last());
    EXPECT_EQ(ReplayStore::Last()->record.level, 3);
    eng::ProcessReset::All();
    EXPECT_FALSE(ReplayStore::Last());
}

} // namespace
