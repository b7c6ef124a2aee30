/*
 * Checks how the game picks, switches and stores its language, and when the texts of that language
 * are read. Each fixture test starts from reset singletons, preferences kept in memory and an
 * overlay folder whose files stand in for the shipped ones. A change of language has two stages:
 * the code, the text direction and the stored choice follow the call at once, while the tables
 * behind GameText and StringsSource change only at the next Init. A launch is imitated by dropping
 * the LangueModel instance and keeping the preferences, which shows what outlives a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>

#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/localisation/LangueDef.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/localisation/LangueTool.h"
#include "game/ui/localisation/MyUBBParser.h"
#include "game/ui/localisation/PseudoLangue.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "uikit/GRichTextField.h"
#include "uikit/StringsSource.h"
#include "uikit/UIConfig.h"

namespace {

// The process's locale for one test; the old one comes back after.
class ScopedLocale {
public:
    // Clears all three variables before it sets LANG, since an LC_ALL from the developer's own
    // shell would otherwise win over the locale under test. A null `locale` leaves all three
    // unset.
    explicit ScopedLocale(const char* locale) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            // The value is copied before unsetenv can invalidate the pointer from getenv. An unset
            // variable is kept as nullopt, apart from one set to an empty string.
            _saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        if (locale) setenv("LANG", locale, 1);
    }
    // Restores by position, so `names` has to keep the order of the constructor's list. A variable
    // set inside the scope, such as the LC_ALL of the German case, is undone as well.
    ~ScopedLocale() {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (size_t i = 0; i < 3; ++i)
            if (_saved[i]) setenv(names[i], _saved[i]->c_str(), 1);
            else unsetenv(names[i]);
    }

private:
    std::vector<std::optional<std::string>> _saved;
};

class LangueModelTest : public ::testing::Test {
protected:
    // The resets run here as well as in TearDown, so a test does not depend on what ran before it
    // in the same process.
    void SetUp() override {
        eng::ProcessReset::All();
        uikit::UIConfig::Reset();
        uikit::StringsSource::Clear();
        eng::PlayerPrefs::OpenInMemory();
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR, overlay.Path());
    }
    // Runs before the `overlay` member is destroyed, so the resource roots stop naming the folder
    // while it still exists.
    void TearDown() override {
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        eng::ProcessReset::All();
        uikit::UIConfig::Reset();
        uikit::StringsSource::Clear();
    }
    // The model a fresh launch makes.
    static LangueModel& Launch() {
        // The preferences are left alone, so a code stored earlier in the test is found again.
        // Take the model anew after this call instead of using an older reference.
        LangueModel::ResetInstance();
        return LangueModel::inst();
    }
    test::TempDir overlay;
};

TEST_F(LangueModelTest, TheSystemLanguageMapsToAnOfferedCodeOrEnglishOrMalayInMalaysia) {
    struct Case {
        const char* language;
        const char* country;
        const char* code;
    };
    // Malaysia replaces only the English fallback: pl_MY and en_MY give "ms", but th_MY stays "th"
    // because Thai is matched by its language. Chinese is split by script or country: TW, HK and
    // Hant give "zh_TW".
    const Case cases[] = {
        {"pl", "PL", "en_US"}, {"pl", "MY", "ms"},      {"en", "US", "en_US"},   {"en", "MY", "ms"},
        {"ms", "MY", "ms"},    {"tr", "TR", "en_US"},   {"uk", "UA", "en_US"},   {"", "", "en_US"},
        {"zh", "CN", "zh_CN"}, {"zh-Hans", "", "zh_CN"}, {"zh", "TW", "zh_TW"},  {"zh", "HK", "zh_TW"},
        {"zh-Hant", "", "zh_TW"}, {"ar", "EG", "ar"},   {"pt", "BR", "pt"},      {"ja", "JP", "ja"},
        {"vi", "VN", "vi"},    {"id", "ID", "id"},      {"nl", "BE", "nl"},      {"th", "MY", "th"},
    };
    for (const Case& c : cases) EXPECT_EQ(LangueTool::LangueOf(c.language, c.country), c.code) << c.language << "_" << c.country;
}

// Polish, Turkish and Ukrainian are on the offered list yet are not taken from the device, so
// pl_PL starts in English and pl_MY in Malay.
TEST_F(LangueModelTest, TheFirstLaunchTakesTheDevicesLanguageAndStillOffersEveryLanguage) {
    {
        ScopedLocale polish("pl_PL.UTF-8");
        EXPECT_EQ(Launch().langueCode(), "en_US");
        EXPECT_FALSE(eng::PlayerPrefs::HasKey(LangueModel::PREFS_KEY_LANGUE)) << "only a choice is stored";
    }
    {
        ScopedLocale malaysia("pl_MY.UTF-8");
        EXPECT_EQ(Launch().langueCode(), "ms");
    }
    {
        ScopedLocale japanese("ja_JP.UTF-8");
        // Has to follow the constructor, which clears LC_ALL.
        setenv("LC_ALL", "de_DE.UTF-8", 1); // LC_ALL wins over LANG
        EXPECT_EQ(Launch().langueCode(), "de");
    }
    const auto& offered = LangueModel::inst().lstLangueCode;
    ASSERT_EQ(offered.size(), 20u);
    EXPECT_EQ(offered.front(), "en_US");
    EXPECT_EQ(offered.back(), "ar");
    for (const char* code : {"pl", "tr", "uk"}) EXPECT_NE(std::find(offered.begin(), offered.end(), code), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "qps"), offered.end()) << "not for players";
    for (const auto& code : offered) EXPECT_FALSE(LangueDef::GetLangueName(code).empty()) << code;
    EXPECT_EQ(LangueDef::GetLangueName("pl"), "Polski");
}

// The fallback for a bad stored code is English, not the device's French. The comparison minds
// case, so "en_us" is refused, and a stored empty string counts as a bad choice, not as no choice.
TEST_F(LangueModelTest, AStoredCodeWinsAndOneThatIsNotOfferedFallsBackToEnglish) {
    ScopedLocale french("fr_FR.UTF-8");
    eng::PlayerPrefs::SetString(LangueModel::PREFS_KEY_LANGUE, "ja");
    EXPECT_EQ(Launch().langueCode(), "ja");
    for (const char* stored : {"default", "qps", "", "en_us"}) {
        eng::PlayerPrefs::SetString(LangueModel::PREFS_KEY_LANGUE, stored);
        // The capture starts before Launch because the warning is written while the new model is
        // made.
        test::LogCapture log;
        EXPECT_EQ(Launch().langueCode(), "en_US") << stored;
        EXPECT_TRUE(log.Has("@LangueModel stored language", eng::LogLevel::Warning)) << stored;
    }
}

TEST_F(LangueModelTest, ArabicReadsRightToLeftAndAChosenLanguageIsKeptAcrossLaunches) {
    ScopedLocale english("en_US.UTF-8");
    LangueModel& model = Launch();
    EXPECT_EQ(uikit::UIConfig::GetTextDirection(), uikit::TextDirection::LeftToRight);
    // Direction, text language and the stored code all follow this call, with no Init in between.
    model.ChangeLangue("ar");
    EXPECT_EQ(model.langueCode(), "ar");
    EXPECT_EQ(uikit::UIConfig::GetTextDirection(), uikit::TextDirection::RightToLeft);
    EXPECT_EQ(uikit::UIConfig::TextLanguage(), "ar");
    EXPECT_EQ(eng::PlayerPrefs::GetString(LangueModel::PREFS_KEY_LANGUE), "ar");
    model.ChangeLangue("fr");
    EXPECT_EQ(uikit::UIConfig::GetTextDirection(), uikit::TextDirection::LeftToRight);
    EXPECT_EQ(Launch().langueCode(), "fr") << "the choice outlives the process";

    // --lang is for one run: the stored choice stays.
    LangueModel::inst().UseForThisRun("ar");
    EXPECT_EQ(uikit::UIConfig::GetTextDirection(), uikit::TextDirection::RightToLeft);
    test::LogCapture log;
    // An unknown code is refused with a warning and the language of the run stays, here "ar". The
    // next launch then goes back to the stored "fr".
    LangueModel::inst().UseForThisRun("xx");
    EXPECT_EQ(LangueModel::inst().langueCode(), "ar");
    EXPECT_TRUE(log.Has("\"xx\" is no language of the game", eng::LogLevel::Warning));
    EXPECT_EQ(Launch().langueCode(), "fr");
}

TEST_F(LangueModelTest, ChangingTheLanguageKeepsTheOldTextsUntilTheRestartReadsTheNewOnes) {
    overlay.Write("Langue/fr_code.xml", R"(<?xml version="1.0"?><!-- x --><resources>
        <string original="level {0}">Niveau {0}</string><!-- skipped --><string>sans clé</string></resources>)");
    overlay.Write("Langue/fr_ui.xml", R"(<resources><string name="Lobby/GameMain/lblStartGame">Touchez</string></resources>)");
    LangueModel& model = Launch();
    // Launch follows the locale of the machine here, so the starting language is pinned to get the
    // same first texts everywhere.
    model.UseForThisRun("en_US");
    model.Init();
    model.ChangeLangue("fr");
    EXPECT_EQ(GameText::Format(GameText::LEVEL(), 4), "Level 4");
    model.Init();
    EXPECT_EQ(GameText::Format(GameText::LEVEL(), 4), "Niveau 4");
    EXPECT_EQ(GameText::_(""), "sans clé") << "an entry without \"original\" has the empty key";
    EXPECT_EQ(uikit::StringsSource::All().at("Lobby/GameMain/lblStartGame"), "Touchez");
}

TEST_F(LangueModelTest, AMissingOrMalformedFileIsLoggedAndLeavesTheTextsAsTheyWere) {
    // A package with the English files alone.
    test::TempDir package;
    // Copies the two English files into a package of their own, so that no root holds a German
    // file.
    for (const char* name : {"Langue/en_US_code.xml", "Langue/en_US_ui.xml"}) {
        std::ifstream in(std::string(KORVEL_ASSETS_DIR) + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        package.Write(name, text.str());
    }
    eng::Resources::SetRoots(package.Path(), overlay.Path());
    LangueModel& model = Launch();
    model.UseForThisRun("en_US");
    model.Init();
    // `auto` makes a copy here; a reference would later compare the live table with itself.
    const auto english = uikit::StringsSource::All();
    ASSERT_FALSE(english.empty());
    model.ChangeLangue("de");
    {
        test::LogCapture log;
        model.Init();
        EXPECT_TRUE(log.Has("un find langue code text @de", eng::LogLevel::Error));
        EXPECT_TRUE(log.Has("un find langue ui text @de", eng::LogLevel::Error));
    }
    EXPECT_EQ(GameText::COMMON_14(), "Not enough coins");
    EXPECT_EQ(uikit::StringsSource::All(), english);

    // The first file lacks the closing resources tag, the second a closing string tag. Both hold
    // German text ahead of the fault, and none of it may reach the tables.
    overlay.Write("Langue/de_code.xml", "<resources><string original=\"金币不足\">Zu wenig Münzen</string>");
    overlay.Write("Langue/de_ui.xml", "<resources><string name=\"Lobby/GameMain/lblStartGame\">Los</resources>");
    test::LogCapture log;
    model.Init();
    EXPECT_TRUE(log.Has("@LangueModel \"Langue/de_code\" is not XML", eng::LogLevel::Error));
    EXPECT_TRUE(log.Has("@LangueModel \"Langue/de_ui\" is not a strings source", eng::LogLevel::Error));
    EXPECT_EQ(GameText::COMMON_14(), "Not enough coins");
    EXPECT_EQ(uikit::StringsSource::All(), english);
}

TEST_F(LangueModelTest, UnknownCodesHaveNoName) {
    test::LogCapture log;
    EXPECT_EQ(LangueDef::GetLangueName("default"), "");
    EXPECT_TRUE(log.Has("@LangueDefine un handle langue name: default", eng::LogLevel::Error));
}

TEST_F(LangueModelTest, ThePseudoLanguageIsLongerAccentedAndBracketedWithPlaceholdersAndTagsIntact) {
    // The placeholder is copied as it stands while the letters around it get accents; one tilde
    // pads this short text and three pad the longer one below.
    EXPECT_EQ(PseudoLangue::Convert("level {0}"), "[ĺévéĺ {0}~]");
    EXPECT_EQ(PseudoLangue::Convert("Tap[br]to start"), "[Ţáp[br]ţö šţářţ~~~]");
    EXPECT_EQ(PseudoLangue::Convert(""), "");
    const std::string plain = "Questions or ideas? Write to us!";
    const std::string pseudo = PseudoLangue::Convert(plain);
    // Counts code points, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped. Counting bytes would let the accents alone pass for extra length.
    auto letters = [](const std::string& t) {
        return std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    // At least 1.4 times as long, in whole numbers: the 32 characters of `plain` give 448, so the
    // converted text needs 45.
    EXPECT_GE(letters(pseudo) * 10, letters(plain) * 14);

    LangueModel& model = Launch();
    // "qps" is not offered to players, but UseForThisRun takes it, and the texts it yields are the
    // converted English ones.
    model.UseForThisRun("qps");
    model.Init();
    EXPECT_EQ(GameText::COMMON_14(), PseudoLangue::Convert("Not enough coins"));
    EXPECT_EQ(uikit::StringsSource::All().at("Lobby/GameMain/lblStartGame"), PseudoLangue::Convert("Tap to start"));
    EXPECT_EQ(uikit::UIConfig::GetTextDirection(), uikit::TextDirection::LeftToRight);
}

TEST_F(LangueModelTest, BrStartsASecondLineAndItsClosingTagIsNothing) {
    // The parser is set before the field gets its text, as the tags are resolved through it.
    uikit::UIConfig::SetMarkupParser(std::make_shared<MyUBBParser>());
    uikit::GRichTextField field;
    field.SetText("Level complete![br]Well done[/br]");
    ASSERT_EQ(field.LineCount(), 2);
    EXPECT_EQ(field.LineText(0), "Level complete!");
    EXPECT_EQ(field.LineText(1), "Well done");
}

} // namespace
