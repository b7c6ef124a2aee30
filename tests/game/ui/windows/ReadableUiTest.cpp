/*
 * Drives the readability switch through an in-memory preference store and measures its effect on a
 * real text field: Set writes the preference, Apply carries it into the toolkit's global
 * configuration, and a field built afterwards shows the result, so each measurement has to follow
 * an Apply.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/ui/windows/ReadableUi.h"
#include "support/LogCapture.h"
#include "uikit/GTextField.h"
#include "uikit/UIConfig.h"

namespace {

struct ReadableUiTest : ::testing::Test {
    void SetUp() override { eng::PlayerPrefs::OpenInMemory(); }
    // The toolkit configuration is global, so larger text or high contrast left on here would
    // change what the next test measures.
    void TearDown() override { uikit::UIConfig::Reset(); }
    static float TextWidth() {
        uikit::GTextField field;
        field.SetFontSize(20);
        field.SetText("Tap to start");
        return field.Width();
    }
};

TEST_F(ReadableUiTest, TheStoredSwitchMakesTextLargerAndHigherInContrast) {
    ReadableUi::Apply();
    const float usual = TextWidth();
    EXPECT_FALSE(uikit::UIConfig::HighContrast());

    ReadableUi::Set(true);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(ReadableUi::PREFS_KEY, 0), 1);
    ReadableUi::Apply();
    // Asks for more than a tenth of extra width, so a rounding difference cannot pass as larger
    // text.
    EXPECT_GT(TextWidth(), usual * 1.1f);
    EXPECT_TRUE(uikit::UIConfig::HighContrast());
    EXPECT_EQ(uikit::GTextField::ContrastColor({0.9f, 0.9f, 0.8f, 1}).b, 1.0f) << "light text goes white";
    EXPECT_EQ(uikit::GTextField::ContrastColor({0.2f, 0.2f, 0.3f, 1}).b, 0.0f) << "dark text goes black";

    ReadableUi::Set(false);
    ReadableUi::Apply();
    EXPECT_FLOAT_EQ(TextWidth(), usual);
}

TEST_F(ReadableUiTest, AStoredValueThatIsNoSwitchShowsTheUsualTextAndIsKept) {
    eng::PlayerPrefs::SetInt(ReadableUi::PREFS_KEY, 7);
    test::LogCapture log;
    EXPECT_FALSE(ReadableUi::IsOn());
    EXPECT_TRUE(log.Has("@ReadableUi saved value \"ui_readable\" is 7", eng::LogLevel::Warning)) << log.All();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(ReadableUi::PREFS_KEY, 0), 7);
}

} // namespace
