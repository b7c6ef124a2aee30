/*
 * Checks how AssetManager::LoadResource delivers a resource: at once by default, on a later frame
 * when asked, and as a null pointer when the path leads to nothing. Each test loads from a
 * temporary package holding one small JSON file.
 */
#include <gtest/gtest.h>

#include "engine/resources/TextAsset.h"
#include "game/app/AssetManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

struct AssetManagerTest : ::testing::Test {
    test::TempDir package;
    void SetUp() override {
        package.Write("cfg/DiffData.json", "{}");
        eng::Resources::SetRoots(package.Path());
    }
    void TearDown() override { eng::Resources::SetRoots({}, {}); }
};

TEST_F(AssetManagerTest, SynchronousLoadCallsBackBeforeReturning) {
    bool called = false;
    AssetManager::LoadResource<eng::TextAsset>("cfg/DiffData", [&](std::shared_ptr<eng::TextAsset> res) {
        called = true;
        // Leaves only the callback, before a null `res` is read; `called` is set first, so the
        // check after the load still holds.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->text, "{}");
    });
    EXPECT_TRUE(called);
}

TEST_F(AssetManagerTest, AMissingResourceWarnsWithItsPathAndDeliversNothing) {
    test::LogCapture log;
    bool called = false;
    AssetManager::LoadResource<eng::TextAsset>("cfg/Nope", [&](std::shared_ptr<eng::TextAsset> res) {
        called = true;
        EXPECT_FALSE(res);
    });
    // Nothing delivered means a null pointer, not silence: the callback still runs.
    EXPECT_TRUE(called);
    EXPECT_EQ(log.Count("Failed to load resource   cfg/Nope", eng::LogLevel::Warning), 1) << log.All();
}

TEST_F(AssetManagerTest, AsynchronousLoadDeliversOnALaterFrameWithItsPath) {
    std::string seenPath;
    AssetManager::LoadResource<eng::TextAsset>(
        "cfg/DiffData",
        AssetManager::PathCallback<eng::TextAsset>(
            [&](std::shared_ptr<eng::TextAsset> res, const std::string& path) { seenPath = res ? path : "null"; }),
        true);
    // Still empty rather than "null", so the callback has not run at all before the frame is
    // pumped.
    EXPECT_EQ(seenPath, "");
    eng::Resources::PumpNextFrame();
    EXPECT_EQ(seenPath, "cfg/DiffData");
}

} // namespace
