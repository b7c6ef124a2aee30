// The stage with no GL: frames build through the null 2D pass, and a headless loop drives
// its tick and input.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiTestPackage.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullPass2D.h"
#include "engine/render/gl/PngFile.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"
#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/ShapedTextMeasurer.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"
#include "uikit/render/UiStage.h"

namespace {

using namespace uikit;

constexpr glm::ivec2 kScreen{eng::Screen::kDesignWidth, eng::Screen::kDesignHeight};

// The UI root, the input and the resource roots are process-wide, so each test starts by resetting
// them and ends by putting them back.
struct UiStageTest : ::testing::Test {
    void SetUp() override {
        test::ResetUi();
        eng::Input::Main().Reset();
        // The test package's sprite atlas, 64 x 64.
        std::filesystem::create_directories(dir.Path() / "UI");
        // 64 * 64 * 4 = 16384 bytes, four to a pixel and every one 200, so no pixel of the atlas
        // is fully transparent.
        ASSERT_TRUE(eng::PngFile::Write((dir.Path() / "UI/Test_atlas0.png").string(), 64, 64,
                                        std::vector<uint8_t>(64 * 64 * 4, 200)));
        // The roots must point at the temporary folder before the package below asks for files
        // under "UI/Test".
        eng::Resources::SetRoots(dir.Path());
        stage = std::make_unique<UiStage>(); // after the reset, which drops the toolkit's measurer
        ASSERT_NE(UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test"), nullptr);
    }
    void TearDown() override {
        // The stage is destroyed before the toolkit is reset, the reverse of the order in SetUp.
        stage.reset();
        test::ResetUi();
        eng::Input::Main().Reset();
        eng::Resources::SetRoots(package, overlay);
    }
    // The cast is unchecked: it relies on "Panel" being a component in the package that SetUp
    // added.
    GComponent* AddPanel() {
        return static_cast<GComponent*>(GRoot::Inst().AddChild(UIPackage::CreateObject("Test", "Panel")));
    }

    // Member initialisers run when the fixture is constructed, before SetUp changes the roots, so
    // these two hold the values that TearDown restores.
    std::filesystem::path package = eng::Resources::PackageRoot(), overlay = eng::Resources::OverlayRoot();
    test::TempDir dir;
    std::unique_ptr<UiStage> stage;
    eng::NullPass2D pass;
};

// With no child under the root, a frame has neither batches nor vertices, and drawing it costs no
// draw call.
TEST_F(UiStageTest, AnEmptyRootBuildsNothingToDraw) {
    stage->Update(0.02f, eng::Input::Main(), kScreen.x, kScreen.y);
    eng::Canvas2D& canvas = stage->Build2D(pass, kScreen);
    EXPECT_TRUE(canvas.batches.empty());
    EXPECT_TRUE(canvas.vertices.empty());
    pass.Draw(canvas, kScreen);
    EXPECT_EQ(pass.DrawCalls(), 0);
}

// Covers both kinds of content in one frame: a sprite from the package's atlas and glyphs from the
// shaper.
TEST_F(UiStageTest, APanelBuildsWithThePassTexturesAndShapedText) {
    GComponent* panel = AddPanel();
    panel->GetController("ctrlState")->SetSelectedIndex(1); // shows the coin sprite
    EXPECT_EQ(&UIConfig::Measurer(), &stage->Text()) << "text is measured by the shaper headless too";
    auto* title = panel->GetChildAs<GTextField>("lblTitle");
    // No frame has been built yet, so the size has to come from measuring the text and not from
    // drawing it.
    EXPECT_GT(title->TextSize().x, 0.0f);

    eng::Canvas2D& canvas = stage->Build2D(pass, kScreen);
    const uint32_t atlas = pass.Texture("UI/Test_atlas0");
    // If the atlas had id 0, a batch whose texture is 0 would pass for the sprite in the loop
    // below.
    EXPECT_NE(atlas, 0u);
    bool sprite = false, glyphs = false;
    // The flags are or-ed over the batches, so neither the number of batches nor their order
    // matters.
    for (const eng::Batch2D& b : canvas.batches) {
        sprite |= b.texture == atlas;
        glyphs |= b.glyphPage >= 0;
    }
    EXPECT_TRUE(sprite);
    EXPECT_TRUE(glyphs);
    pass.Draw(canvas, kScreen);
    EXPECT_EQ(pass.DrawCalls(), static_cast<int>(canvas.batches.size()));
    ASSERT_NE(canvas.glyphs, nullptr);
    // Drawing must leave no glyph page with a changed area still pending, or the next frame would
    // have to handle it again.
    for (int p = 0; p < canvas.glyphs->PageCount(); ++p) EXPECT_TRUE(canvas.glyphs->DirtyRect(p).Empty()) << p;
}

// Nothing here calls the stage directly after Install: the loop has to drive both its tick and its
// input.
TEST_F(UiStageTest, AHeadlessLoopFitsTheRootAndClicksThroughTheStage) {
    eng::Screen::SetSize(1080, 2340);
    eng::FrameLoop loop;
    eng::HeadlessRunner runner(loop);
    stage->Install(loop);
    auto* go = AddPanel()->GetChildAs<GButton>("btnGo");
    int clicks = 0;
    go->onClick.Add([&](EventContext&) { ++clicks; });
    // One step has to run before the button is located, since the root takes on the 1080 x 2340
    // screen during it.
    runner.Step();
    GRoot& root = GRoot::Inst();
    EXPECT_EQ(root.ScreenSize(), (Vec2{1080, 2340}));
    // The centre goes from the button's own space to the root's and then to the screen's, because
    // the runner clicks at a screen position.
    const Vec2 centre = root.RootToScreen(go->LocalToRoot({go->Width() / 2, go->Height() / 2}));
    runner.Click({centre.x, centre.y});
    EXPECT_EQ(clicks, 1);
    // TearDown does not restore the screen size. The checks above are EXPECTs, which carry on
    // after a failure, so this line is still reached.
    eng::Screen::Reset();
}

} // namespace
