/*
 * Exercises a list through its public calls: filling it from a pool, placing items, selecting,
 * scrolling, and reading its settings from a package. Raising the item count draws on the pool or
 * creates items from the default item's URL, a lower count sends the surplus back, and the
 * renderer is given each index. The first test drives a packaged list on the stage with touches;
 * most others use the fixture's own list, which is never added to the root and is clicked by
 * calling the event directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestPackage.h"
#include "support/LogCapture.h"
#include "uikit/GButton.h"
#include "uikit/GList.h"
#include "uikit/GRoot.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

// Cells and a bigger item for lists to be made of, and a host of lists set up in the package.
const char* kListPackage = R"({"name": "Lst", "id": "lst0", "items": [
  {"name": "Cell", "id": "cell", "type": "button", "size": [100, 50]},
  {"name": "Big", "id": "big", "size": [150, 80]},
  {"name": "Host", "size": [640, 400], "children": [
    {"type": "list", "name": "lstShapes", "size": [250, 60], "defaultItem": "Cell", "layout": "row",
     "columnGap": 6, "itemScale": 0.5, "selectionMode": "multiple", "numItems": 3, "overflow": "visible"},
    {"type": "list", "name": "lstOdd", "defaultItem": "Ghost", "layout": "diagonal", "selectionMode": "some"}]}]})";

const std::string kCell = "ui://lst0cell";
const std::string kBig = "ui://lst0big";

class GListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test"), nullptr);
        ASSERT_NE(UIPackage::AddPackageFromText(kListPackage, "UI/Lst"), nullptr);
        list.SetDefaultItem(kCell);
        list.SetSize(320, 200);
    }
    void TearDown() override { test::ResetUi(); }
    // Members are built in the order they are declared, so this one resets the UI before
    // GRoot::Inst() is bound and the list is made; SetUp runs only after both exist.
    struct Fresh {
        Fresh() { test::ResetUi(); }
    } _fresh;
    GRoot& root = GRoot::Inst();
    GList list;

    void Tap(Vec2 p) {
        root.TouchBegin(p);
        root.TouchEnd(p);
    }
    // Fires the item's own click event with the item as the argument, since this list is not on
    // the stage and no touch could reach it.
    void Click(int index) { list.GetChildAt(index)->onClick.Call(list.GetChildAt(index)); }
    bool ButtonSelected(int index) const { return static_cast<GButton*>(list.GetChildAt(index))->Selected(); }
};

TEST_F(GListTest, PoolsItemsTakesTapsAndScrollsByDragOnTheStage) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* rows = panel->GetChildAs<GList>("lstRows");
    root.AddChild(std::move(panel));
    std::vector<int> rendered;
    rows->itemRenderer = [&](int index, GObject* item) {
        rendered.push_back(index);
        item->SetText("row " + std::to_string(index));
    };
    rows->SetNumItems(8);
    EXPECT_EQ(rows->NumItems(), 8);
    EXPECT_EQ(rows->GetChildAt(3)->Text(), "row 3");
    // Each row is 88 high with a gap of 10, so row 1 starts at 98. Eight rows and seven gaps make
    // 774, which leaves 374 to scroll in a height of 400.
    EXPECT_FLOAT_EQ(rows->GetChildAt(1)->Y(), 98);
    EXPECT_FLOAT_EQ(rows->MaxScroll(), 8 * 88 + 7 * 10 - 400);
    GObject* first = rows->GetChildAt(0);
    rows->SetNumItems(2);
    // Going from eight to two pools six items; going up to five takes three of them back out, so
    // none has to be made.
    EXPECT_EQ(rows->PoolSize(), 6u);
    rows->SetNumItems(5);
    EXPECT_EQ(rows->PoolSize(), 3u);
    EXPECT_EQ(rows->GetChildAt(0), first);
    int clicked = -1;
    rows->onClickItem.Add([&](EventContext& c) { clicked = rows->GetChildIndex(c.initiator); });
    Tap({50, 300 + 98 + 40});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(rows->SelectedIndex(), 1);
    rows->SetNumItems(8);
    rows->ScrollToView(7);
    EXPECT_FLOAT_EQ(rows->ScrollPos(), rows->MaxScroll());
    rows->SetScrollPos(-50);
    EXPECT_FLOAT_EQ(rows->ScrollPos(), 0);
    // A drag scrolls with the finger and is no tap on the item it started on.
    root.TouchBegin({50, 600});
    // The two moves of 50 add up to the scroll of 100, counted from the 0 set above. The touch
    // went down 300 into the list, on row 3, so a tap would have changed clicked.
    root.TouchMove({50, 550});
    root.TouchMove({50, 500});
    root.TouchEnd({50, 500});
    EXPECT_FLOAT_EQ(rows->ScrollPos(), 100);
    EXPECT_EQ(clicked, 1);
    rows->RemoveChildToPoolAt(0);
    EXPECT_EQ(rows->NumItems(), 7);
}

TEST_F(GListTest, TheRendererFillsEveryItemEachTimeAndPooledItemsComeBackAsTheyWere) {
    std::vector<int> rendered;
    // Writes only into an empty item, so text left over from an earlier use stays visible to the
    // checks below.
    list.itemRenderer = [&](int index, GObject* item) {
        rendered.push_back(index);
        if (item->Text().empty()) item->SetText("shape " + std::to_string(index));
    };
    list.SetNumItems(3);
    GObject* last = list.GetChildAt(2);
    list.SetNumItems(2);
    list.SetNumItems(4);
    // Raising the count from 2 to 4 renders indexes 0 and 1 again as well as the two added ones.
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 0, 1, 0, 1, 2, 3}));
    EXPECT_EQ(list.GetChildAt(2), last);
    EXPECT_EQ(last->Text(), "shape 2"); // the renderer sees what the item showed before
    EXPECT_EQ(list.GetChildAt(3)->Text(), "shape 3");
    list.SetNumItems(-3);
    EXPECT_EQ(list.NumItems(), 0);
    EXPECT_EQ(list.PoolSize(), 4u);
}

TEST_F(GListTest, EachItemUrlHasAPoolOfItsOwn) {
    GObject* big = list.AddItemFromPool(kBig);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Size(), (Vec2{150, 80}));
    list.SetNumItems(3); // the big one counts as an item
    EXPECT_EQ(list.GetChildAt(0), big);
    list.RemoveChildrenToPool();
    list.SetNumItems(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetChildAt(i)->Size(), (Vec2{100, 50})) << i;
    // The three cells are two from the pool and one new; the big item is left as the one pooled,
    // since its URL is not the default.
    EXPECT_EQ(list.PoolSize(), 1u);
    EXPECT_EQ(list.AddItemFromPool(kBig), big);
    list.RemoveChildToPool(big);
    EXPECT_EQ(list.NumItems(), 3);
    EXPECT_EQ(list.PoolSize(), 1u);
}

TEST_F(GListTest, MissingItemsAreLoggedAndTheListStaysAsItWas) {
    test::LogCapture log;
    GList bare;
    bare.SetName("lstBare");
    bare.SetNumItems(3);
    EXPECT_EQ(bare.NumItems(), 0);
    EXPECT_TRUE(log.Has("\"lstBare\" has no default item", eng::LogLevel::Warning)) << log.All();
    list.SetNumItems(2);
    EXPECT_EQ(list.AddItemFromPool("ui://lst0ghost"), nullptr);
    list.SetDefaultItem("ui://lst0ghost");
    list.SetNumItems(4);
    EXPECT_EQ(list.NumItems(), 2);
    EXPECT_TRUE(log.Has("ui://lst0ghost", eng::LogLevel::Warning)) << log.All();
}

TEST_F(GListTest, LayoutsPlaceScaledItemsWithTheirGaps) {
    struct Case {
        ListLayout layout;
        float scale;
        int count;
        std::vector<Vec2> places;
        Vec2 content;
    };
    // Gaps keep their size when items are scaled: at 0.5 a cell is 25 high and the next starts at
    // 25 + 4 = 29, giving 3 * 25 + 2 * 4 = 83 in all.
    const Case cases[] = {
        {ListLayout::SingleColumn, 1, 3, {{0, 0}, {0, 54}, {0, 108}}, {100, 158}},
        {ListLayout::SingleColumn, 0.5f, 3, {{0, 0}, {0, 29}, {0, 58}}, {50, 83}},
        {ListLayout::SingleRow, 1, 3, {{0, 0}, {110, 0}, {220, 0}}, {320, 50}},
        // Three cells fill the 320 wide list exactly; the fourth starts the next line.
        {ListLayout::FlowHorizontal, 1, 5, {{0, 0}, {110, 0}, {220, 0}, {0, 54}, {110, 54}}, {320, 104}},
    };
    list.SetLineGap(4);
    list.SetColumnGap(10);
    for (const Case& c : cases) {
        // Emptying the list puts the cells in the pool, so the next case reuses them under another
        // scale; the row at scale 1 gets cells last placed at 0.5.
        list.SetNumItems(0);
        list.SetLayout(c.layout);
        list.SetItemScale(c.scale);
        list.SetNumItems(c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(list.GetChildAt(i)->Position(), c.places[static_cast<size_t>(i)])
                << static_cast<int>(c.layout) << " item " << i;
        EXPECT_EQ(list.ContentSize(), c.content) << static_cast<int>(c.layout);
    }
}

TEST_F(GListTest, SelectionFollowsItsModeAndLeavesWithPooledItems) {
    list.SetNumItems(5);
    std::vector<int> clicked;
    list.onClickItem.Add([&](EventContext& c) { clicked.push_back(list.GetChildIndex(c.initiator)); });
    Click(1);
    Click(3);
    EXPECT_EQ(list.Selection(), (std::vector<int>{3}));
    EXPECT_TRUE(ButtonSelected(3));
    EXPECT_FALSE(ButtonSelected(1));

    list.SetSelectionMode(ListSelectionMode::Multiple);
    // The 3 selected in single mode survives the switch, and the click on it below takes it out
    // again, leaving 1 and 4.
    Click(1);
    Click(4);
    Click(3);
    EXPECT_EQ(list.Selection(), (std::vector<int>{1, 4}));
    EXPECT_EQ(list.SelectedIndex(), 1);

    // An item going back to the pool takes no selection with it, nor back out of it.
    list.SetNumItems(3);
    EXPECT_EQ(list.Selection(), (std::vector<int>{1}));
    list.SetNumItems(5);
    EXPECT_FALSE(ButtonSelected(3));
    EXPECT_FALSE(ButtonSelected(4));
    EXPECT_EQ(list.Selection(), (std::vector<int>{1}));

    list.SetSelectionMode(ListSelectionMode::None);
    list.ClearSelection();
    Click(2);
    list.AddSelection(2);
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(clicked, (std::vector<int>{1, 3, 1, 4, 3, 2})); // every click is told, whatever the mode

    list.SetSelectionMode(ListSelectionMode::Single);
    list.SetSelectedIndex(4);
    // In single mode adding an index replaces the selected one, while setting an index out of
    // range clears the selection.
    list.AddSelection(0);
    EXPECT_EQ(list.Selection(), (std::vector<int>{0}));
    list.SetSelectedIndex(99);
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.RemoveSelection(99);
}

TEST_F(GListTest, ScrollingStaysInsideTheContentAsItChanges) {
    list.SetNumItems(10); // 500 high in a 200 high list
    EXPECT_FLOAT_EQ(list.MaxScroll(), 300);
    list.ScrollToView(9);
    EXPECT_FLOAT_EQ(list.ScrollPos(), 300);
    list.ScrollToView(7); // already in view: no move
    EXPECT_FLOAT_EQ(list.ScrollPos(), 300);
    // Item 1 spans 50 to 100, above the view, so the list scrolls just far enough to put its top
    // edge at the view's top. Index 42 names no item and moves nothing.
    list.ScrollToView(1);
    EXPECT_FLOAT_EQ(list.ScrollPos(), 50);
    list.ScrollToView(42);
    EXPECT_FLOAT_EQ(list.ScrollPos(), 50);
    list.DragBy({0, -500});
    EXPECT_FLOAT_EQ(list.ScrollPos(), 300);
    list.SetSize(320, 400); // a taller list has less to scroll
    EXPECT_FLOAT_EQ(list.ScrollPos(), 100);
    list.SetNumItems(3);
    EXPECT_FLOAT_EQ(list.ScrollPos(), 0);

    list.SetLayout(ListLayout::SingleRow);
    list.SetNumItems(5);       // 500 wide in a 320 wide list
    list.DragBy({-100, -999}); // a row scrolls with the finger's x only
    EXPECT_FLOAT_EQ(list.ScrollPos(), 100);
    EXPECT_EQ(list.ScrollOffset(), (Vec2{100, 0}));
}

TEST_F(GListTest, PackageListsReadTheirFieldsAndNameWhatIsWrong) {
    test::LogCapture log;
    auto host = UIPackage::CreateObject("Lst", "Host");
    auto* shapes = host->GetChildAs<GList>("lstShapes");
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->DefaultItem(), kCell);
    EXPECT_EQ(shapes->NumItems(), 3);
    EXPECT_EQ(shapes->Layout(), ListLayout::SingleRow);
    EXPECT_EQ(shapes->SelectionMode(), ListSelectionMode::Multiple);
    EXPECT_FLOAT_EQ(shapes->ItemScale(), 0.5f);
    // At half scale a cell is 50 wide, and with the gap of 6 item 2 starts at 2 * 56 = 112.
    EXPECT_EQ(shapes->GetChildAt(2)->Position(), (Vec2{112, 0}));
    EXPECT_FALSE(shapes->Clips());

    auto* odd = host->GetChildAs<GList>("lstOdd");
    ASSERT_NE(odd, nullptr);
    // Unknown words in the package fall back to the single column and single selection, each with
    // a warning that carries the path to the child.
    EXPECT_EQ(odd->Layout(), ListLayout::SingleColumn);
    EXPECT_EQ(odd->SelectionMode(), ListSelectionMode::Single);
    EXPECT_TRUE(odd->Clips());
    for (const char* logged :
         {"default item \"Ghost\"", "\"layout\" is \"diagonal\"", "\"selectionMode\" is \"some\""})
        EXPECT_TRUE(log.Has(logged, eng::LogLevel::Warning)) << logged << "\n" << log.All();
    EXPECT_EQ(log.Count("package \"Lst\" item \"Host\" child \"lstOdd\"", eng::LogLevel::Warning), 3)
        << log.All();
}

} // namespace
