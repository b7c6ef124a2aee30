/*
 * Tests the texts that the code itself shows: each GameText id returns its translation, or its own
 * source text where there is none, and Format fills in the placeholders afterwards. LangueModel
 * supplies the translations, so a test that needs them picks a language with UseForThisRun and
 * then calls Init, in that order. One test compares the ids with the English file entry by entry,
 * so adding, removing or moving a text has to be done in both places.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/localisation/LangueModel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class GameTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the singletons left by earlier tests, so each test begins with no language
        // loaded. The roots are set after it, so that the reset cannot undo them.
        eng::ProcessReset::All();
        eng::PlayerPrefs::OpenInMemory();
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
    }
    void TearDown() override {
        // One test points the roots at the overlay folder, which is deleted with the fixture.
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        eng::ProcessReset::All();
    }
    test::TempDir overlay;
};

TEST_F(GameTextTest, TheCodeTextsComeInTheLanguageAndPlaceholdersAreFilledAfterwards) {
    LangueModel::inst().UseForThisRun("en_US");
    LangueModel::inst().Init();
    // The capital L proves that the file was used, as the source text of this id is "level {0}" in
    // small letters.
    EXPECT_EQ(GameText::Format(GameText::LEVEL(), 12), "Level 12");
    EXPECT_EQ(GameText::Format(GameText::GET_COIN(), 40), "+40");
    EXPECT_EQ(GameText::COMMON_14(), "Not enough coins");
    EXPECT_EQ(GameText::COMMON_6(), "No video available right now");
    EXPECT_EQ(GameText::Format(GameText::NO_MAIL_PROGRAM(), std::string("help@korvel.example")),
              "No mail program to open: write to help@korvel.example");
    // Placeholders go by number and not by position: {1} takes "coins" and {0} takes 3, so a
    // translation may change the word order.
    EXPECT_EQ(GameText::Format("{1} of {0}", 3, "coins"), "coins of 3");
    // An unknown text comes back unchanged instead of empty, which keeps a missing translation
    // readable.
    EXPECT_EQ(GameText::_("a text nobody translated"), "a text nobody translated");
}

// Every id, in the order of the English file: its keys are exactly the ids' source texts.
TEST_F(GameTextTest, EveryIdIsAKeyOfTheEnglishFileInItsOrder) {
    // Written out by hand in file order, as a list to hold against both GameText::Sources() and
    // the file; a new id has to be added here at its place.
    const std::vector<std::string> ids = {
        GameText::TIME_DAY(), GameText::TIME_HOUR(), GameText::TIME_MINUTE(), GameText::TIME_SECOND(),
        GameText::COMMON_1(), GameText::COMMON_2(), GameText::COMMON_3(), GameText::COMMON_4(), GameText::COMMON_5(),
        GameText::COMMON_6(), GameText::COMMON_7(), GameText::COMMON_8(), GameText::COMMON_9(), GameText::COMMON_10(),
        GameText::COMMON_11(), GameText::COMMON_12(), GameText::COMMON_13(), GameText::COMMON_14(),
        GameText::COMMON_15(), GameText::COMMON_16(), GameText::COMMON_17(), GameText::COMMON_18(),
        GameText::COMMON_19(), GameText::COMMON_20(), GameText::COMMON_21(), GameText::COMMON_22(),
        GameText::COMMON_23(), GameText::COMMON_24(), GameText::COMMON_25(), GameText::COMMON_26(),
        GameText::COMMON_27(), GameText::SEVEN_REWARD_1(), GameText::ONLINE_REWARD_1(), GameText::ONLINE_REWARD_2(),
        GameText::ONLINE_REWARD_3(), GameText::BUY_TIP_1(), GameText::NOTIFICATION_1(), GameText::NOTIFICATION_2(),
        GameText::NOTIFICATION_3(), GameText::NOTIFICATION_4(), GameText::NOTIFICATION_5(), GameText::LEVEL(),
        GameText::UPGRADE_SPEED(), GameText::GET_COIN(), GameText::VIDEO_NO_REWARD(),
        GameText::LEVEL_EDIT_NOT_NUMBER(), GameText::LEVEL_EDIT_BELOW(), GameText::PROGRESS_NOT_SAVED(),
        GameText::SWITCH_ON(), GameText::SWITCH_OFF(), GameText::RATE_THANKS(), GameText::NO_MAIL_PROGRAM(),
        GameText::REPLAY_WATCHING(), GameText::REPLAY_OVER(), GameText::REPLAY_NONE()};
    // Nothing loaded: each id is its source text.
    ASSERT_EQ(ids.size(), GameText::Sources().size());
    // The sizes are asserted equal first, since this loop indexes both lists with the same i.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], GameText::Sources()[i]) << i;

    // If the file cannot be opened the text stays empty, and the checks after parsing stop the
    // test.
    std::ifstream in(std::string(KORVEL_ASSETS_DIR) + "/Langue/en_US_code.xml");
    std::stringstream file;
    file << in.rdbuf();
    const auto texts = LangueModel::ParseCodeTexts(file.str());
    ASSERT_TRUE(texts.error.empty()) << texts.error;
    ASSERT_EQ(texts.entries.size(), ids.size());
    // The first of each pair is the key. The translations themselves are not compared here.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(texts.entries[i].first, ids[i]) << i;
}

TEST_F(GameTextTest, LevelWithoutAFileShowsTheSourceTextWithTheNumber) {
    // The overlay folder is empty, so neither the code texts nor the UI texts of en_US can be
    // found, and each logs an error of its own.
    eng::Resources::SetRoots(overlay.Path());
    LangueModel::inst().UseForThisRun("en_US");
    test::LogCapture log;
    LangueModel::inst().Init();
    EXPECT_TRUE(log.Has("un find langue code text @en_US", eng::LogLevel::Error));
    EXPECT_TRUE(log.Has("un find langue ui text @en_US", eng::LogLevel::Error));
    // The source text still goes through Format, so the number appears without any language file.
    EXPECT_EQ(GameText::Format(GameText::LEVEL(), 12), "level 12");
}

TEST_F(GameTextTest, ATranslationWhosePlaceholdersDoNotFormatIsShownAsItStands) {
    test::LogCapture log;
    // One argument has the index 0, so {1} refers to nothing. Format catches that, logs an error
    // and returns the raw text, so a bad translation does not stop the game.
    EXPECT_EQ(GameText::Format("Level {1}", 3), "Level {1}");
    EXPECT_TRUE(log.Has("@GameText text \"Level {1}\" does not format", eng::LogLevel::Error));
}

} // namespace
