/*
 * Checks the 2D pass that needs no graphics device but still answers as a drawing one would.
 * Textures get a number per path and report the size of their PNG, and a draw counts its non-empty
 * batches. The fixture writes its own pictures to a temporary root and puts the previous roots
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/NullPass2D.h"
#include "engine/render/gl/PngFile.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

struct NullPass2DTest : ::testing::Test {
    void SetUp() override {
        dir.Write("UI/notes.png", "not a picture");
        // Eight by two pixels with four bytes each make 64 bytes. The unequal sides would reveal
        // swapped width and height.
        ASSERT_TRUE(eng::PngFile::Write((dir.Path() / "UI/wide.png").string(), 8, 2,
                                        std::vector<uint8_t>(8 * 2 * 4, 255)));
        eng::Resources::SetRoots(dir.Path());
    }
    void TearDown() override { eng::Resources::SetRoots(package, overlay); }

    // Read while the fixture is constructed, which is before SetUp changes the roots, so TearDown
    // has the earlier values to restore.
    std::filesystem::path package = eng::Resources::PackageRoot(), overlay = eng::Resources::OverlayRoot();
    test::TempDir dir;
    eng::NullPass2D pass;
};

TEST_F(NullPass2DTest, ATextureIsItsPngSizeOncePerPathAndABadOneIsZeroLoggedOnce) {
    const uint32_t wide = pass.Texture("UI/wide");
    EXPECT_NE(wide, 0u);
    EXPECT_EQ(pass.Texture("UI/wide"), wide);
    EXPECT_EQ(pass.TextureSize(wide), glm::ivec2(8, 2));
    test::LogCapture log;
    for (const char* bad : {"UI/missing", "UI/notes"}) {
        EXPECT_EQ(pass.Texture(bad), 0u) << bad;
        EXPECT_EQ(pass.Texture(bad), 0u) << bad;
        // Two requests were made for the path but one warning is allowed, so a failed lookup is
        // remembered too.
        EXPECT_EQ(log.Count(bad, eng::LogLevel::Warning), 1) << bad;
    }
    EXPECT_EQ(pass.TextureSize(0), glm::ivec2(0));
    // A number that was not handed out gives a zero size, just as 0 does.
    EXPECT_EQ(pass.TextureSize(wide + 10), glm::ivec2(0));
}

TEST_F(NullPass2DTest, ADrawCountsTheBatchesThatHoldTriangles) {
    eng::Canvas2D canvas;
    canvas.batches = {{.count = 6}, {.count = 0}, {.first = 6, .count = 3}};
    pass.Draw(canvas, {100, 100});
    // The batches with 6 and 3 count, and the one with 0 does not.
    EXPECT_EQ(pass.DrawCalls(), 2);
    pass.Draw(canvas, {0, 100});
    // The count belongs to the latest draw and is not a running total, or it would still be 2
    // here.
    EXPECT_EQ(pass.DrawCalls(), 0) << "no screen, nothing drawn";
}

} // namespace
