// The race screen and the finish window drawn in a real window (Mesa's software GL under
// Xvfb) in the languages of other scripts: every code point of every text shown resolves to
// a glyph of the fonts chosen for it, no box in its place.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/text/TextLayout.h"
#include "game/main/WindowedGame.h"
#include "game/ui/framework/WindowExtend.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/localisation/LangueDef.h"
#include "game/ui/localisation/LangueModel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "uikit/GTextField.h"
#include "uikit/ShapedTextMeasurer.h"
#include "uikit/UIConfig.h"

namespace {

// The shown texts of `o` that lay out with a missing glyph.
void Tofu(const uikit::GObject& o, const uikit::ShapedTextMeasurer& text, std::string& out, int& checked) {
    if (!o.Shown()) return;
    if (auto* t = dynamic_cast<const uikit::GTextField*>(&o); t && !t->Text().empty()) {
        ++checked;
        const auto layout = text.Layout(t->Text(), {t->Font(), t->ShownFontSize(), false});
        if (layout->MissingGlyphs() > 0) out += "\"" + t->Text() + "\" (" + t->Name() + "); ";
    }
    if (auto* c = dynamic_cast<const uikit::GComponent*>(&o))
        for (int i = 0; i < c->NumChildren(); ++i) Tofu(*c->GetChildAt(i), text, out, checked);
}

class LangueDisplayTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    }
    test::TempDir dir;
};

TEST_P(LangueDisplayTest, TheRaceScreenAndTheFinishWindowShowNoMissingGlyph) {
    const std::string code = GetParam();
    WindowedGame::Options o;
    o.packageRoot = KORVEL_ASSETS_DIR;
    o.dataDir = dir.Path() / "data";
    o.seed = 5;
    o.level = 3;
    o.autoplay = true;
    o.window.size = {360, 640};
    o.screenshot = (dir.Path() / ("finish-" + code + ".png")).string();
    o.screenshotAt = 27.8; // the finish window of the won level is up (README: the "won" screenshot)
    o.langue = code;
    test::LogCapture log;
    WindowedGame game(o);
    ASSERT_TRUE(game.Open());
    ASSERT_EQ(game.Run(), 0);
    ASSERT_EQ(LangueModel::inst().langueCode(), code);
    const auto* text = dynamic_cast<const uikit::ShapedTextMeasurer*>(&uikit::UIConfig::Measurer());
    ASSERT_NE(text, nullptr);

    for (WindowId id : {WindowId::KORVEL, WindowId::FINISH}) {
        const WindowExtend* window = WindowManager::GetWindow(id);
        ASSERT_NE(window, nullptr) << "window " << static_cast<int>(id);
        std::string missing;
        int checked = 0;
        Tofu(*window->ContentPane(), *text, missing, checked);
        EXPECT_GT(checked, 0);
        EXPECT_EQ(missing, "") << "window " << static_cast<int>(id);
    }
    // The language window lists every language by its own name, whichever is current.
    for (const auto& other : LangueModel::OfferedLangues()) {
        const std::string name = LangueDef::GetLangueName(other);
        EXPECT_EQ(text->Layout(name, {"default", 34, false})->MissingGlyphs(), 0) << name;
    }
    EXPECT_FALSE(log.Has("no installed font has a glyph")) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Scripts, LangueDisplayTest, ::testing::Values("ar", "th", "ja", "vi"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
