#include <gtest/gtest.h>

#include "engine/core/ProcessReset.h"
#include "engine/resources/Resources.h"
#include "game/ui/localisation/GameText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class GameTextTest : public ::testing::Test {
protected:
    void SetUp() override { eng::ProcessReset::All(); }
    void TearDown() override {
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        GameText::ResetInstance();
    }
    test::TempDir overlay;
};

TEST_F(GameTextTest, TheCodeTextsComeInEnglishAndPlaceholdersAreFilledAfterwards) {
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
    EXPECT_EQ(GameText::Format(GameText::LEVEL(), 12), "Level 12");
    EXPECT_EQ(GameText::Format(GameText::GET_COIN(), 40), "+40");
    EXPECT_EQ(GameText::COMMON_14(), "Not enough coins");
    EXPECT_EQ(GameText::COMMON_6(), "No video available right now");
    EXPECT_EQ(GameText::_("a text nobody translated"), "a text nobody translated");
}

TEST_F(GameTextTest, AMissingOrBrokenFileOrPlaceholderShowsTheTextAsItStands) {
    eng::Resources::SetRoots(overlay.Path());
    {
        test::LogCapture log;
        EXPECT_EQ(GameText::Format(GameText::LEVEL(), 3), "level 3") << "the source text";
        EXPECT_TRUE(log.Has("un find langue code text @Langue/en_US_code", eng::LogLevel::Error));
    }
    GameText::ResetInstance();
    overlay.Write("Langue/en_US_code.xml", "<resources><string original=\"level {0}\">Level {1}</string>");
    test::LogCapture log;
    EXPECT_EQ(GameText::Format(GameText::LEVEL(), 3), "level 3") << "not XML: untranslated";
    EXPECT_TRUE(log.Has("@GameText \"Langue/en_US_code\" is not XML", eng::LogLevel::Error));
    EXPECT_EQ(GameText::Format("Level {1}", 3), "Level {1}");
    EXPECT_TRUE(log.Has("@GameText text \"Level {1}\" does not format", eng::LogLevel::Error));
}

} // namespace
