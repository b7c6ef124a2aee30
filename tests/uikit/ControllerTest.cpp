/*
 * Checks how the selected page of a Controller drives the gears of a component's children, and
 * when listeners hear of a change. The tests build components from two packages, the shared Test
 * one and Ctl, whose JSON stands below, then select pages by name or index and read the children
 * back. A gear without a value for the page puts back the state the child was built with.
 * LogCapture collects the warnings that bad selections and bad package data have to leave.
 */
#include <gtest/gtest.h>

#include "UiTestPackage.h"
#include "support/LogCapture.h"
#include "uikit/Controller.h"
#include "uikit/GComponent.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

// A card whose children take a state per page of two controllers.
const char* kCardPackage = R"({"name": "Ctl", "id": "ctl0", "items": [
  {"name": "Btn", "type": "button", "size": [80, 80]},
  {"name": "Card", "size": [300, 200],
   "controllers": [{"name": "ctrlState", "pages": ["idle", "run", "end"], "selected": 1},
                   {"name": "ctrlSkin", "pages": ["plain", "gold"]}],
   "children": [
     {"type": "graph", "name": "imgBar", "xy": [10, 10], "size": [100, 20], "rotation": 30,
      "gears": [{"kind": "size", "controller": "ctrlState", "values": {"run": [200, 20]}},
                {"kind": "look", "controller": "ctrlState", "values": {"end": {"alpha": 0.5, "grayed": true}}}]},
     {"type": "button", "name": "btnShape", "src": "Btn",
      "gears": [{"kind": "display", "controller": "ctrlState", "pages": ["run", "end"]},
                {"kind": "icon", "controller": "ctrlSkin", "values": {"gold": "ui://ctl0/gold"}}]},
     {"type": "text", "name": "lblState", "text": "ready",
      "gears": [{"kind": "text", "controller": "ctrlState", "values": {"run": "go", "end": "done"}}]}
   ]}]})";

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Packages are registered through static functions, so each test starts from a reset and
        // loads both again.
        test::ResetUi();
        ASSERT_NE(UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test"), nullptr);
        ASSERT_NE(UIPackage::AddPackageFromText(kCardPackage, "UI/Ctl"), nullptr);
    }
    void TearDown() override { test::ResetUi(); }
};

TEST_F(ControllerTest, PagesDriveTheGearsOfChildren) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    Controller* c = panel->GetController("ctrlState");
    ASSERT_NE(c, nullptr);
    GObject* coin = panel->GetChild("imgCoin");
    GObject* title = panel->GetChild("lblTitle");
    // The page the component starts on is already applied to the coin before the test selects one.
    EXPECT_FALSE(coin->Shown());
    int changes = 0;
    c->onChanged.Add([&](EventContext&) { ++changes; });
    c->SetSelectedPage("run");
    EXPECT_TRUE(coin->Shown());
    EXPECT_EQ(coin->Position(), (Vec2{300, 400}));
    c->SetSelectedIndex(2);
    EXPECT_FALSE(coin->Shown());
    EXPECT_EQ(coin->Position(), (Vec2{100, 100})); // pages without a value get the built state
    EXPECT_EQ(title->Text(), "Bye");
    c->SetSelectedIndex(0);
    EXPECT_EQ(title->Text(), "Hello");
    EXPECT_EQ(changes, 3);

    // The capture begins only here, so the count of 2 covers just the two refused selections: an
    // index past the last page and an unknown name. Both keep the current page.
    test::LogCapture log;
    c->SetSelectedIndex(7);
    c->SetSelectedPage("nowhere");
    EXPECT_EQ(c->SelectedIndex(), 0);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 2);
}

TEST_F(ControllerTest, EveryKindOfGearTakesThePageStateAndTheBuiltStateElsewhere) {
    auto card = UIPackage::CreateObject("Ctl", "Card");
    Controller* state = card->GetController("ctrlState");
    Controller* skin = card->GetController("ctrlSkin");
    GObject* bar = card->GetChild("imgBar");
    GObject* shape = card->GetChild("btnShape");
    GObject* label = card->GetChild("lblState");
    // The page selected in the package is applied when the card is built.
    EXPECT_EQ(state->SelectedPage(), "run");
    EXPECT_EQ(label->Text(), "go");

    struct Case {
        const char* page;
        Vec2 size;
        float alpha;
        bool grayed, shown;
        const char* text;
    };
    // The order matters, as each page has to undo what the one before it set: "run" comes after
    // "end" and must clear its alpha of 0.5 and its grey look. Starting at "idle" likewise takes
    // back the size that "run" gave when the card was built.
    const Case cases[] = {
        {"idle", {100, 20}, 1, false, false, "ready"},
        {"end", {100, 20}, 0.5f, true, true, "done"},
        {"run", {200, 20}, 1, false, true, "go"},
    };
    for (const Case& c : cases) {
        state->SetSelectedPage(c.page);
        // Only "run" lists a size, so the bar is 200 wide there and returns to its built 100 on
        // the other two pages.
        EXPECT_EQ(bar->Size(), c.size) << c.page;
        EXPECT_FLOAT_EQ(bar->Alpha(), c.alpha) << c.page;
        EXPECT_FLOAT_EQ(bar->Rotation(), 30) << c.page; // a look that names no rotation keeps the built one
        EXPECT_EQ(bar->Grayed(), c.grayed) << c.page;
        EXPECT_EQ(shape->Shown(), c.shown) << c.page;
        EXPECT_EQ(label->Text(), c.text) << c.page;
        EXPECT_EQ(shape->Icon(), "") << c.page; // the skin controller alone sets the icon
    }
    // The button has gears on both controllers. Changing the skin must not disturb what ctrlState
    // drives, which is still at "run" from the last case.
    skin->SetSelectedPage("gold");
    EXPECT_EQ(shape->Icon(), "ui://ctl0/gold");
    EXPECT_EQ(label->Text(), "go");
    // "plain" has no icon value, so the button returns to the empty icon it was built with.
    skin->SetSelectedIndex(0);
    EXPECT_EQ(shape->Icon(), "");
}

TEST_F(ControllerTest, ChangesAreAnnouncedOnceWithThePreviousPage) {
    auto card = UIPackage::CreateObject("Ctl", "Card");
    Controller* c = card->GetController("ctrlState");
    std::vector<int> seen;
    c->onChanged.Add([&](EventContext& e) {
        // The event names the component that owns the controller as its sender, not the
        // controller.
        EXPECT_EQ(e.sender, card.get());
        // Packs both pages into one number, the previous index as tens and the new one as units: 1
        // to 2 gives 12, and 0 to 1 gives 1.
        seen.push_back(c->PreviousIndex() * 10 + c->SelectedIndex());
    });
    c->SetSelectedIndex(2);
    c->SetSelectedPage("end"); // already there: nothing to announce
    // No event is raised, yet the previous page moves on. The next change is therefore seen as 0
    // to 1, recorded as 1; had the silent step been forgotten, it would read 21.
    c->SetSelectedIndexSilently(0);
    EXPECT_EQ(card->GetChild("lblState")->Text(), "ready"); // gears follow a silent change too
    c->SetSelectedIndex(1);
    EXPECT_EQ(seen, (std::vector<int>{12, 1}));
    EXPECT_EQ(c->GetPageIndex("end"), 2);
    // Page names are case-sensitive, and a name that is not found gives -1.
    EXPECT_EQ(c->GetPageIndex("End"), -1);

    // A listener that moves on to another page leaves the children in that page's state.
    c->onChanged.Clear();
    c->onChanged.Add([&](EventContext&) {
        // This selects a page from inside the announcement of page 2, which calls the listener
        // again with index 0; the condition ends the recursion there. The outer selection must not
        // apply page 2 to the gears afterwards, or the label would read "done" and the button
        // would be shown.
        if (c->SelectedIndex() == 2) c->SetSelectedIndex(0);
    });
    c->SetSelectedIndex(2);
    EXPECT_EQ(c->SelectedIndex(), 0);
    // The nested selection counts as a step of its own, 1 to 2 and then 2 to 0, so the previous
    // page is 2 and not 1.
    EXPECT_EQ(c->PreviousIndex(), 2);
    EXPECT_EQ(card->GetChild("lblState")->Text(), "ready");
    EXPECT_FALSE(card->GetChild("btnShape")->Shown());
}

TEST_F(ControllerTest, AControllerWithoutPagesOrOwnerRefusesQuietlyWithALogLine) {
    // Without pages even index 0 is out of range, so the selection is refused with a warning that
    // names the controller, and the selected page reads as an empty string.
    Controller empty(nullptr, "ctrlNone", {});
    EXPECT_EQ(empty.SelectedPage(), "");
    test::LogCapture log;
    empty.SetSelectedIndex(0);
    EXPECT_TRUE(log.Has("\"ctrlNone\"", eng::LogLevel::Warning)) << log.All();
    // Pages can be selected without an owner, although there is then no component whose children
    // could follow.
    Controller loose(nullptr, "ctrlLoose", {"a", "b"});
    loose.SetSelectedPage("b");
    EXPECT_EQ(loose.SelectedIndex(), 1);
}

TEST_F(ControllerTest, BadPagesAndGearsInAPackageAreLoggedWithTheirPlace) {
    // The capture covers both loading and building, so a warning counts whichever of the two steps
    // reports it.
    test::LogCapture log;
    // One item holds all the faults, and both the package and the box must still come out
    // non-null. Reading therefore has to go on after each fault, or the later ones would not be
    // logged.
    ASSERT_NE(UIPackage::AddPackageFromText(R"({"name": "Bad", "items": [{"name": "Box",
        "controllers": [{"name": "ctrlA", "pages": ["x", "y"], "selected": 5}, {"name": "ctrlEmpty", "pages": []}],
        "children": [{"type": "graph", "name": "imgA", "xy": [1, 2],
          "gears": [{"kind": "xy", "controller": "ctrlGhost", "values": {"x": [5, 5]}},
                    {"kind": "spin", "controller": "ctrlA"},
                    {"kind": "xy", "controller": "ctrlA", "values": {"z": [9, 9], "y": "far"}}]}]}]})",
                                            "UI/Bad"),
              nullptr);
    auto box = UIPackage::CreateObject("Bad", "Box");
    ASSERT_NE(box, nullptr);
    for (const char* logged :
         {"controller \"ctrlA\"", "\"selected\"", "controller \"ctrlEmpty\" has no pages",
          "unknown controller \"ctrlGhost\"", "unknown gear kind \"spin\"", "unknown page \"z\"",
          "bad value of gear \"xy\" on page \"y\""})
        EXPECT_TRUE(log.Has(logged, eng::LogLevel::Warning)) << logged << "\n" << log.All();
    // The two counts agree only if every warning names its package and item; a warning without its
    // place would raise the second count alone.
    EXPECT_EQ(log.Count("package \"Bad\" item \"Box\"", eng::LogLevel::Warning),
              log.CountAtLeast(eng::LogLevel::Warning))
        << log.All();
    Controller* a = box->GetController("ctrlA");
    EXPECT_EQ(a->SelectedIndex(), 0); // a selection out of range falls back to the first page
    a->SetSelectedPage("y");
    EXPECT_EQ(box->GetChild("imgA")->Position(), (Vec2{1, 2})); // the bad value left the built place
}

} // namespace
