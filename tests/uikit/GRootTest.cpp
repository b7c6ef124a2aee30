/*
 * Tests the root of the stage: fitting the design to a screen, routing touches and keys, and
 * stacking windows over plain children. A touch goes to the topmost object under it, becomes a
 * click if it lifts there without straying, and then bubbles to the parent; keys go to the focused
 * input or, without one, to the top window. The tests feed the root directly except the last,
 * which sends engine input through StageInput. The root is one shared instance, so the UI is reset
 * before the fixture fetches it and again after each test.
 */
#include <gtest/gtest.h>

#include "UiTestPackage.h"
#include "engine/platform/Input.h"
#include "uikit/DrawList.h"
#include "uikit/GButton.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/GTextInput.h"
#include "uikit/GWindow.h"
#include "uikit/StageInput.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

class GRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test"), nullptr);
    }
    void TearDown() override { test::ResetUi(); }
    struct Fresh {
        Fresh() { test::ResetUi(); }
    } _fresh;
    GRoot& root = GRoot::Inst();
    void Tap(Vec2 p) {
        root.TouchBegin(p);
        root.TouchEnd(p);
    }
};

TEST_F(GRootTest, ScalesTheDesignIntoTheScreenWithTheSafeArea) {
    // A tall phone: width fits, the root gets taller than 1136.
    root.SetScreen(1080, 2340, 0, 90, 0, 60);
    // The smaller of the two ratios wins: 1080 / 640 = 1.6875 against 2340 / 1136 = 2.06. The root
    // is then 640 by about 1386.7, and the insets of 90 and 60 pixels shrink by the same scale to
    // about 53.3 and 35.6.
    EXPECT_FLOAT_EQ(root.ContentScale(), 1080.0f / 640.0f);
    EXPECT_FLOAT_EQ(root.Width(), 640);
    EXPECT_NEAR(root.Height(), 2340 / (1080.0f / 640.0f), 1e-3);
    EXPECT_NEAR(root.SafeArea().y, 90 / root.ContentScale(), 1e-3);
    EXPECT_NEAR(root.SafeArea().Bottom(), root.Height() - 60 / root.ContentScale(), 1e-3);
    // A wide window: height fits.
    root.SetScreen(1600, 1136);
    EXPECT_FLOAT_EQ(root.ContentScale(), 1.0f);
    EXPECT_FLOAT_EQ(root.Width(), 1600);
    EXPECT_EQ(root.SafeArea(), (Rect{0, 0, 1600, 1136}));
}

TEST_F(GRootTest, RelationsFollowTheRootSize) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    // Fetched before the panel is moved into the root; the move hands over ownership and the
    // object itself stays where it is, so the pointer remains good.
    GObject* bg = panel->GetChild("imgBg");
    auto* holder = root.AddChild(std::move(panel));
    root.SetScreen(750, 1624);
    EXPECT_NEAR(bg->Height(), 1624 / (750 / 640.0f), 1e-3);
    GObject* centred = root.AddChild(std::make_unique<GGraph>());
    centred->SetSize(100, 100);
    centred->SetPosition((root.Width() - 100) / 2, 0);
    // The position is set for the root size passed here. When the width goes from 640 to 1280, x
    // goes from 270 to 590, half of the gain.
    centred->AddRelation(RelationTarget::Root, RelationType::Center, root.Size());
    GObject* low = root.AddChild(std::make_unique<GGraph>());
    low->SetPosition(0, root.Height() - 200);
    // Keeps the 200 between the object's y and the root's bottom edge, so y is 936 once the root
    // is 1136 high.
    low->AddRelation(RelationTarget::Root, RelationType::Bottom, root.Size());
    root.SetScreen(1280, 1136);
    EXPECT_NEAR(centred->X(), (1280 - 100) / 2.0f, 1e-3);
    EXPECT_NEAR(low->Y(), 1136 - 200, 1e-3);
    EXPECT_NEAR(bg->Width(), 1280, 1e-3);
    (void)holder;
}

TEST_F(GRootTest, TapsClickTheTopmostObjectAndBubble) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* go = panel->GetChildAs<GButton>("btnGo");
    GComponent* p = static_cast<GComponent*>(root.AddChild(std::move(panel)));
    int clicks = 0, bubbled = 0;
    GObject* initiator = nullptr;
    go->onClick.Add([&](EventContext& c) { ++clicks, initiator = c.initiator; });
    p->onClick.Add([&](EventContext&) { ++bubbled; });
    Tap({250, 920});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(initiator, go);
    EXPECT_EQ(bubbled, 1);
    // Sorting order: a graph drawn over the button takes the tap.
    auto cover = std::make_unique<GGraph>();
    cover->SetPosition(200, 880);
    cover->SetSize(300, 200);
    cover->SetSortingOrder(5);
    // Inserted at index 0, yet its sorting order of 5 puts it after the children of lower order,
    // which means last in the list and on top.
    GObject* c = p->AddChildAt(std::move(cover), 0);
    EXPECT_EQ(p->GetChildAt(p->NumChildren() - 1), c);
    Tap({250, 920});
    EXPECT_EQ(clicks, 1);
    c->SetVisible(false);
    // Lifting elsewhere or dragging is not a click.
    root.TouchBegin({250, 920});
    root.TouchEnd({250, 600});
    root.TouchBegin({250, 920});
    // The finger strays 40 and comes back to 10 from its start, so it is the path and not the
    // lifting point that rules out the click.
    root.TouchMove({250, 960});
    root.TouchEnd({250, 930});
    EXPECT_EQ(clicks, 1);
    Tap({250, 920});
    EXPECT_EQ(clicks, 2);
}

TEST_F(GRootTest, DisabledButtonsLetTapsThroughAndTheSoundHasASwitch) {
    std::vector<std::string> played;
    UIConfig::SetSoundPlayer([&](const std::string& s, float) { played.push_back(s); });
    UIConfig::SetButtonSound("Sound/button_click");
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* go = panel->GetChildAs<GButton>("btnGo");
    root.AddChild(std::move(panel));
    int clicks = 0;
    go->onClick.Add([&](EventContext&) { ++clicks; });
    Tap({250, 920});
    UIConfig::SetSoundEnabled(false);
    Tap({250, 920});
    EXPECT_EQ(played, std::vector<std::string>{"Sound/button_click"});
    go->SetEnabled(false);
    EXPECT_TRUE(go->Grayed());
    Tap({250, 920});
    EXPECT_EQ(clicks, 2);
}

// Counts the calls of its hooks and builds its content in OnInit, so a test can tell when and how
// often the window is set up.
class TestWindow : public GWindow {
public:
    int inits = 0, shown = 0, hidden = 0;
protected:
    void OnInit() override {
        ++inits;
        SetContentPane(UIPackage::CreateObject("Test", "Pane"));
    }
    void OnShown() override { ++shown; }
    void OnHide() override { ++hidden; }
};

struct SlowSource : IUISource {
    std::string name = "Test";
    bool loaded = false;
    std::vector<std::function<void()>> waiting;
    const std::string& FileName() const override { return name; }
    bool Loaded() const override { return loaded; }
    void Load(std::function<void()> done) override { waiting.push_back(std::move(done)); }
    // Marks the source loaded before running the kept callbacks, so a window that asks Loaded from
    // inside one of them gets true.
    void Arrive() {
        loaded = true;
        for (auto& w : waiting) w();
    }
};

TEST_F(GRootTest, WindowWaitsForItsSourcesThenInitsOnce) {
    TestWindow w;
    auto source = std::make_shared<SlowSource>();
    w.AddUISource(source);
    w.Show();
    // Show puts the window on the stage at once, while OnInit and OnShown wait for the source. A
    // later Show skips OnInit and calls OnShown again.
    EXPECT_TRUE(w.IsShowing());
    EXPECT_EQ(w.inits, 0);
    source->Arrive();
    EXPECT_EQ(w.inits, 1);
    EXPECT_EQ(w.shown, 1);
    ASSERT_NE(w.Frame(), nullptr);
    EXPECT_NE(w.Frame()->GetChild("btnClose"), nullptr);
    w.Hide();
    EXPECT_EQ(w.hidden, 1);
    EXPECT_FALSE(w.IsShowing());
    w.Show();
    EXPECT_EQ(w.inits, 1);
    EXPECT_EQ(w.shown, 2);
}

TEST_F(GRootTest, ModalWindowBlocksWhatIsUnderItAndDims) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* go = panel->GetChildAs<GButton>("btnGo");
    root.AddChild(std::move(panel));
    int under = 0;
    go->onClick.Add([&](EventContext&) { ++under; });
    TestWindow w;
    w.SetModal(true);
    w.Show();
    w.SetPosition(120, 100);
    EXPECT_TRUE(root.HasModalWindow());
    Tap({250, 920});
    EXPECT_EQ(under, 0);
    DrawList list;
    root.Draw(list);
    bool dimmed = false;
    for (auto& item : list.Items())
        if (item.kind == DrawKind::Graph && item.size == root.Size() && item.color.a > 0.3f) dimmed = true;
    EXPECT_TRUE(dimmed);
    w.HideImmediately();
    Tap({250, 920});
    EXPECT_EQ(under, 1);
}

TEST_F(GRootTest, RootChildrenOfAPositiveOrderLieOverTheWindows) {
    auto square = [](Color color) {
        auto g = std::make_unique<GGraph>();
        g->SetSize(100, 100);
        g->DrawRect(100, 100, 0, Color::Black(), color);
        return g;
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    GWindow w;
    auto pane = std::make_unique<GComponent>();
    pane->SetSize(100, 100);
    pane->AddChild(square(green));
    w.SetContentPane(std::move(pane));
    w.Show();
    root.AddChild(square(red));
    GObject* toast = root.AddChild(square(blue));
    toast->SetSortingOrder(1000);

    DrawList list;
    root.Draw(list);
    // Each square has a colour of its own, so its index in the draw list tells how high it lies; a
    // higher index is drawn later. A missing colour gives -1, which is why red is checked against
    // 0 before the comparisons.
    auto order = [&](const Color& c) {
        for (size_t i = 0; i < list.Items().size(); ++i)
            if (list.Items()[i].color == c) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(order(red), 0);
    EXPECT_LT(order(red), order(green)) << "the plain child under the window";
    EXPECT_GT(order(blue), order(green)) << "the toast over it";
    EXPECT_EQ(root.ObjectAt({50, 50}), toast);
    toast->SetTouchable(false);
    EXPECT_NE(root.ObjectAt({50, 50}), toast) << "an untouchable toast lets the tap through";
    w.HideImmediately();
}

TEST_F(GRootTest, ModalWaitingPaneTakesEveryTouch) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* go = panel->GetChildAs<GButton>("btnGo");
    root.AddChild(std::move(panel));
    int clicks = 0;
    go->onClick.Add([&](EventContext&) { ++clicks; });
    root.ShowModalWait();
    Tap({250, 920});
    root.CloseModalWait();
    Tap({250, 920});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GRootTest, KeysGoToTheFocusedInputThenTheTopWindow) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* input = panel->GetChildAs<GTextInput>("lblLevel");
    root.AddChild(std::move(panel));
    Tap({40, 220});
    ASSERT_EQ(root.Focus(), input);
    // The letter and the Arabic digit are dropped, leaving 42, and of the next two digits only the
    // 7 fits. Key 8 then erases the last character.
    root.TypeText("4a2٣");
    root.TypeText("79");
    EXPECT_EQ(input->Text(), "427"); // digits only, three at most
    root.KeyDown(8);
    EXPECT_EQ(input->Text(), "42");
    Tap({600, 20});
    EXPECT_EQ(root.Focus(), nullptr);

    TestWindow a, b;
    int aKeys = 0, bKeys = 0;
    a.BindKey(27, [&] { ++aKeys; });
    b.BindKey(27, [&] { ++bKeys; });
    a.Show();
    b.Show();
    // Focus is empty by now, so key 27 reaches the windows: b, shown last, takes the first press,
    // and a gets the second once b is hidden.
    root.KeyDown(27);
    b.HideImmediately();
    root.KeyDown(27);
    EXPECT_EQ(aKeys, 1);
    EXPECT_EQ(bKeys, 1);
}

TEST_F(GRootTest, EngineInputBecomesTapsAndTyping) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* go = panel->GetChildAs<GButton>("btnGo");
    auto* input = panel->GetChildAs<GTextInput>("lblLevel");
    root.AddChild(std::move(panel));
    int clicks = 0;
    go->onClick.Add([&](EventContext&) { ++clicks; });
    eng::Input in;
    StageInput stage;
    // One frame of input: the events go in after BeginFrame and before Pump, which passes them to
    // the root. Press and release come in separate frames, as they would from a finger.
    auto frame = [&](auto&& feed) {
        in.BeginFrame();
        feed();
        stage.Pump(root, in);
    };
    frame([&] { in.MousePressed(0, {250, 920}); });
    frame([&] { in.MouseReleased(0, {250, 920}); });
    EXPECT_EQ(clicks, 1);
    frame([&] { in.TouchBegan(7, {40, 220}); });
    frame([&] { in.TouchEnded(7, {40, 220}); });
    ASSERT_EQ(root.Focus(), input);
    frame([&] { in.KeyPressed(eng::KeyCode('4')); });
    frame([&] { in.KeyReleased(eng::KeyCode('4')), in.KeyPressed(eng::KeyCode('x')); });
    EXPECT_EQ(input->Text(), "4");
}

} // namespace
