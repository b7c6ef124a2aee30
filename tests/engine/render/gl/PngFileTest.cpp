/*
 * Checks that RGBA pictures are flipped row by row in place and written as PNG files, with false
 * returned when writing isn't possible.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/gl/PngFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using eng::PngFile;

TEST(PngFileTest, FlipRowsTurnsThePictureUpsideDown) {
    // 1 × 3: rows 0, 1, 2.
    std::vector<uint8_t> rgba = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    PngFile::FlipRows(rgba, 1, 3);
    EXPECT_EQ(rgba, (std::vector<uint8_t>{2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0}));
}

TEST(PngFileTest, WritesAPngAndRefusesAWrongSize) {
    test::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    // 2 * 1 pixels of four bytes make the 8 bytes given.
    ASSERT_TRUE(PngFile::Write(path, 2, 1, std::vector<uint8_t>(8, 255)));
    const std::string bytes = test::ReadFile(path);
    ASSERT_GE(bytes.size(), 8u);
    // A PNG starts with a byte that isn't text, so the letters begin at 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");

    test::LogCapture log;
    // 3 by 3 would need 36 bytes.
    EXPECT_FALSE(PngFile::Write(path, 3, 3, std::vector<uint8_t>(8, 0)));
    EXPECT_TRUE(log.Has("shot.png", eng::LogLevel::Error));
    EXPECT_FALSE(PngFile::Write((dir.Path() / "missing" / "x.png").string(), 2, 1, std::vector<uint8_t>(8, 0)));
}

} // namespace
