/*
 * Checks file lookup in a package root and an overlay root, the mode in which files count as
 * fixed, the merged listing, and the queue of work for the next frame. Roots and mode are static
 * state of eng::Resources, so the fixture sets the roots before each test and empties them
 * afterwards. Files present in both roots have different contents, which shows which root
 * answered.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace {

struct ResourcesTest : ::testing::Test {
    test::TempDir package, overlay;
    void SetUp() override {
        package.Write("bundle/levelData.json", "package");
        package.Write("bundle/skinData.json", "package skins");
        overlay.Write("bundle/levelData.json", "overlay");
        eng::Resources::SetRoots(package.Path(), overlay.Path());
    }
    void TearDown() override { eng::Resources::SetRoots({}, {}); }
};

TEST_F(ResourcesTest, OverlayFilesTakePrecedenceAndThePackageFillsTheRest) {
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData").value_or(""), "overlay");
    EXPECT_EQ(eng::Resources::LoadText("bundle/skinData").value_or(""), "package skins");
    EXPECT_FALSE(eng::Resources::LoadText("bundle/missing").has_value());
    // Where the file system itself ignores case, this holds only if the lookup compares the
    // spelling on its own.
    EXPECT_FALSE(eng::Resources::LoadText("bundle/LEVELDATA").has_value()) << "paths are case-sensitive";
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootsResolveToNothing) {
    package.Write("secret.json", "x");
    // The path bundle/../../secret goes down one level and up two, ending above the root. Since
    // secret.json lies in the root, merely dropping the surplus step up would find it. The empty
    // extension adds nothing to a path, so /etc/passwd is not refused just for lacking .json.
    for (auto bad : {"../secret", "bundle/../../secret", "/etc/passwd", "", "bundle\\levelData"})
        EXPECT_FALSE(eng::Resources::Resolve(bad, {".json", ""}).has_value()) << bad;
}

TEST_F(ResourcesTest, FixedFilesAreReadOnceUntilTheRootsChangeOrTheModeEnds) {
    // Ends the mode however the test body is left; TearDown resets only the roots.
    struct Off {
        ~Off() { eng::Resources::SetFilesFixed(false); }
    } off;
    eng::Resources::SetFilesFixed(true);
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData").value_or(""), "overlay");
    // The miss is remembered as well: the file written below stays unseen while the mode lasts.
    EXPECT_FALSE(eng::Resources::LoadText("bundle/later").has_value());
    overlay.Write("bundle/levelData.json", "edited");
    overlay.Write("bundle/later.json", "new");
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData").value_or(""), "overlay");
    EXPECT_FALSE(eng::Resources::LoadText("bundle/later").has_value());
    // The answer kept for the default extensions must not serve a call that asks for others.
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData", {".txt"}), std::nullopt) << "per extension list";

    eng::Resources::SetRoots(package.Path(), overlay.Path());
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData").value_or(""), "overlay") << "same roots, same files";
    // Dropping the overlay is a real change and discards what was kept, so going back to both
    // roots below reads "edited" from disk.
    eng::Resources::SetRoots(package.Path());
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData").value_or(""), "package");
    eng::Resources::SetRoots(package.Path(), overlay.Path());
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData").value_or(""), "edited");
    EXPECT_TRUE(eng::Resources::Resolve("bundle/later", {".json"}).has_value());

    eng::Resources::SetFilesFixed(false);
    overlay.Write("bundle/levelData.json", "again");
    EXPECT_EQ(eng::Resources::LoadText("bundle/levelData").value_or(""), "again");
}

TEST_F(ResourcesTest, ListMergesBothRoots) {
    auto list = eng::Resources::List("bundle", {".json"});
    // levelData exists in both roots but is listed once, without its extension.
    EXPECT_EQ(list, (std::vector<std::string>{"bundle/levelData", "bundle/skinData"}));
}

TEST_F(ResourcesTest, NextFrameWorkRunsOnlyWhenPumped) {
    int runs = 0;
    // A pump runs only what was queued before it began. Work that queues itself again therefore
    // runs once a frame instead of keeping the pump busy without end.
    eng::Resources::RunNextFrame([&] {
        ++runs;
        eng::Resources::RunNextFrame([&] { ++runs; }); // queued while pumping: waits a frame
    });
    EXPECT_EQ(runs, 0);
    eng::Resources::PumpNextFrame();
    EXPECT_EQ(runs, 1);
    eng::Resources::PumpNextFrame();
    EXPECT_EQ(runs, 2);
}

} // namespace
