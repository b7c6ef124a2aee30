/*
 * Loads the shared test package and several faulty ones from text, builds items by name, and
 * checks the objects, lookups and log messages that result. Packages, class bindings and
 * translations are state shared across tests, so the fixture clears them before and after each
 * one. Tests of bindings and translations register these first and then create the object they
 * look at. Faulty input must be logged with its place: text that is unusable as a whole gives a
 * null package, while smaller faults cost just the part they touch.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "UiTestPackage.h"
#include "support/LogCapture.h"
#include "uikit/GButton.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/GLabel.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"
#include "uikit/ObjectFactory.h"
#include "uikit/StringsSource.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

class UIPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetUi();
        package = UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test");
        ASSERT_NE(package, nullptr);
    }
    void TearDown() override { test::ResetUi(); }
    UIPackage* package = nullptr;
};

class BoundRow : public GButton {
public:
    // Runs when the children already exist, so they can be looked up by name here but not in a
    // constructor.
    void OnConstruct() override { bg = GetChildAs<GGraph>("bg"), missing = GetChild("nothing"); }
    GGraph* bg = nullptr;
    // Starts as a junk non-null value, so the test can tell a lookup that returned null from a
    // field that was not written. It must not be dereferenced.
    GObject* missing = reinterpret_cast<GObject*>(1);
};

TEST_F(UIPackageTest, BuildsChildrenOfEveryKindByName) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetChildAs<GGraph>("imgBg"), nullptr);
    EXPECT_EQ(panel->GetChild("lblTitle")->Text(), "Hello");
    EXPECT_EQ(panel->GetChild("lblLevel")->Size(), (Vec2{200, 60})); // a given size is kept
    auto* coin = panel->GetChildAs<GImage>("imgCoin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->HasSource());
    // The package gives this image no size, so it takes the 64 by 64 of the sprite's rect.
    EXPECT_EQ(coin->Size(), (Vec2{64, 64})); // from the sprite
    EXPECT_NE(panel->GetChildAs<GButton>("btnGo"), nullptr);
    EXPECT_NE(panel->GetChildAs<GList>("lstRows"), nullptr);
    EXPECT_NE(panel->GetTransition("tShow"), nullptr);
    EXPECT_EQ(panel->GetChild("nope"), nullptr);
    auto pane = UIPackage::CreateObject("Test", "Pane");
    EXPECT_NE(pane->GetChildAs<GLabel>("frame"), nullptr);
    // A URL has two forms: the package id directly followed by the item id, "tst0" and "pan1", or
    // the two names with a slash between them.
    EXPECT_EQ(UIPackage::GetItemByURL("ui://tst0pan1")->name, "Panel");
    EXPECT_EQ(UIPackage::GetItemByURL("ui://Test/Panel")->name, "Panel");
    EXPECT_EQ(UIPackage::GetItemByURL("ui://tst0nothing"), nullptr);
}

TEST_F(UIPackageTest, ClassBoundToUrlIsMadeWhereverTheItemAppears) {
    // This URL is the item "Row", which btnGo names as its source. Panel says nothing of the
    // class, yet its child must come out as a BoundRow.
    ASSERT_TRUE(ObjectFactory::SetExtension<BoundRow>("ui://tst0row1"));
    auto panel = UIPackage::CreateObject("Test", "Panel");
    auto* row = dynamic_cast<BoundRow*>(panel->GetChild("btnGo"));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->bg, nullptr);
    EXPECT_EQ(row->missing, nullptr); // a part the item lacks leaves the field empty
    EXPECT_EQ(row->Name(), "btnGo");

    test::LogCapture log;
    // A URL that already has a class refuses a second one, returning false with a warning.
    EXPECT_FALSE(ObjectFactory::SetExtension<GButton>("ui://tst0row1"));
    EXPECT_TRUE(log.Has("ui://tst0row1", eng::LogLevel::Warning));
}

TEST_F(UIPackageTest, BadPackagesAndItemsAreLoggedAndGiveNothing) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"{not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"id": "x"})", "has no \"name\""},
    };
    for (const Case& c : cases) {
        // Made anew for each row; the path is the same in all of them, so an earlier row's message
        // could otherwise pass for this one's.
        test::LogCapture log;
        EXPECT_EQ(UIPackage::AddPackageFromText(c.text, "UI/Broken"), nullptr) << c.text;
        EXPECT_TRUE(log.Has("UI/Broken")) << log.All();
        EXPECT_TRUE(log.Has(c.logged)) << log.All();
    }
    test::LogCapture log;
    EXPECT_EQ(UIPackage::CreateObject("Test", "Ghost"), nullptr);
    EXPECT_EQ(UIPackage::CreateObject("Nope", "Panel"), nullptr);
    EXPECT_EQ(UIPackage::AddPackage("UI/DoesNotExist"), nullptr);
    EXPECT_TRUE(log.Has("package \"Test\" has no item \"Ghost\""));
    EXPECT_TRUE(log.Has("\"Nope\" is not loaded"));
    EXPECT_TRUE(log.Has("UI/DoesNotExist"));
}

TEST_F(UIPackageTest, BadChildFieldsAreLoggedWithPackageItemAndChild) {
    test::LogCapture log;
    // Two kinds of damage: an unreadable or out-of-range field falls back to its default and the
    // child stays, while an unknown type leaves the whole child out.
    auto p = UIPackage::AddPackageFromText(R"({"name": "Bad", "items": [{"name": "Box", "children": [
        {"type": "text", "name": "lblA", "fontSize": "big"},
        {"type": "wobble", "name": "wob"},
        {"type": "image", "name": "imgGone", "src": "nosuchsprite"},
        {"type": "graph", "name": "huge", "sortingOrder": 4294967297, "rotation": 1e39}]}]})", "UI/Bad");
    ASSERT_NE(p, nullptr);
    auto box = UIPackage::CreateObject("Bad", "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(log.Has("package \"Bad\" item \"Box\" child \"lblA\"")) << log.All();
    EXPECT_TRUE(log.Has("unknown type \"wobble\"")) << log.All();
    EXPECT_TRUE(log.Has("nosuchsprite")) << log.All();
    EXPECT_EQ(box->GetChildAs<GTextField>("lblA")->FontSize(), 24.0f); // the default stays
    EXPECT_EQ(box->GetChild("wob"), nullptr);
    EXPECT_TRUE(log.Has("field \"sortingOrder\": integer 4294967297 is out of range")) << log.All();
    // A float ends at about 3.4e38, so 1e39 would turn into infinity if it were merely converted.
    EXPECT_TRUE(log.Has("field \"rotation\": number 1e+39 is out of range")) << log.All();
    EXPECT_EQ(box->GetChild("huge")->SortingOrder(), 0) << "not 2^32 + 1 wrapped to 1";
    EXPECT_EQ(box->GetChild("huge")->Rotation(), 0.0f);
}

TEST_F(UIPackageTest, APackageNestedWithoutEndIsRefusedWithTheReason) {
    // Far more levels than a parser could follow by plain recursion without risking the stack, so
    // reading has to stop at a fixed depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    test::LogCapture log;
    EXPECT_EQ(UIPackage::AddPackageFromText(R"({"name": "Deep", "items": [{"name": "Box", "note": )" + deep + "}]}",
                                            "UI/Deep"),
              nullptr);
    // The text before the brackets is 51 characters long and already three levels deep. Column 113
    // is thus the 62nd bracket, the one that opens level 65.
    EXPECT_TRUE(log.Has("package \"UI/Deep\" is not a JSON object (line 1, column 113: lists and objects nest deeper"))
        << log.All();
}

TEST_F(UIPackageTest, AnItemInsideItselfIsBuiltOnceWithTheChainLogged) {
    // Through a child, a list row and a loader; and a chain of items deeper than the toolkit builds.
    std::string items =
        R"({"name": "Self", "children": [{"type": "component", "name": "again", "src": "Self"},
                                                         {"type": "graph", "name": "bg"}]},
        {"name": "A", "children": [{"type": "list", "name": "lst", "defaultItem": "B", "numItems": 1}]},
        {"name": "B", "children": [{"type": "loader", "name": "ldr", "url": "ui://Loop/A"}]})";
    // Makes D0 up to D followed by kMaxNesting, one item more than may be nested. The last one
    // names a source that does not exist, but building stops before it gets there.
    for (size_t i = 0; i <= UIPackage::kMaxNesting; ++i)
        items += fmt::format(
            R"(, {{"name": "D{}", "children": [{{"type": "component", "name": "c", "src": "D{}"}}]}})", i,
            i + 1);
    ASSERT_NE(UIPackage::AddPackageFromText(R"({"name": "Loop", "items": [)" + items + "]}", "UI/Loop"),
              nullptr);
    test::LogCapture log;
    auto self = UIPackage::CreateObject("Loop", "Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->GetChild("again"), nullptr);
    EXPECT_NE(self->GetChild("bg"), nullptr);
    EXPECT_TRUE(log.Has("item \"Self\" contains itself (Self -> Self); the inner copy is left out"))
        << log.All();
    // The circle closes through a list row and a loader, not through a direct child. The outer A
    // is still built.
    EXPECT_NE(UIPackage::CreateObject("Loop", "A"), nullptr);
    EXPECT_TRUE(log.Has("item \"A\" contains itself (A -> B -> A)")) << log.All();

    auto deep = UIPackage::CreateObject("Loop", "D0");
    ASSERT_NE(deep, nullptr);
    // Starts at 1 to count D0 itself, so the deepest item built is D followed by kMaxNesting - 1.
    size_t depth = 1;
    for (GObject* at = deep->GetChild("c"); at; at = static_cast<GComponent*>(at)->GetChild("c")) ++depth;
    EXPECT_EQ(depth, UIPackage::kMaxNesting);
    EXPECT_TRUE(log.Has(fmt::format("nests deeper than {} items (D0 -> D1", UIPackage::kMaxNesting)))
        << log.All();
}

TEST_F(UIPackageTest, StringsSourceReadsTheTranslationXml) {
    test::LogCapture log;
    // Keys are package, item and child joined by slashes. The entry without a name is logged under
    // the source's path and does not make the load fail.
    ASSERT_TRUE(StringsSource::LoadXml(R"(<?xml version="1.0"?><resources>
        <string name="Test/Panel/lblTitle">مرحبا</string><string>nameless</string></resources>)", "Langue/ar_ui"));
    EXPECT_EQ(UIPackage::CreateObject("Test", "Panel")->GetChild("lblTitle")->Text(), "مرحبا");
    EXPECT_TRUE(log.Has("Langue/ar_ui")) << log.All();
}

TEST_F(UIPackageTest, StringsSourceReplacesPackageTextsAndNamesStaleKeys) {
    test::LogCapture log;
    ASSERT_TRUE(StringsSource::LoadJson(R"({"Test/Panel/lblTitle": "Hola", "Test/Panel/lblGone": "x",
                                            "Test/Ghost/lbl": "y"})", "Langue/es_ui"));
    // A key whose child or item is gone is reported, but the load still succeeds and the good keys
    // apply.
    EXPECT_TRUE(log.Has("lblGone")) << log.All();
    EXPECT_TRUE(log.Has("no item \"Ghost\"")) << log.All();
    auto panel = UIPackage::CreateObject("Test", "Panel");
    EXPECT_EQ(panel->GetChild("lblTitle")->Text(), "Hola");
    // Valid JSON, but a list instead of an object. A failed load must leave the earlier strings in
    // place, which the last check confirms.
    EXPECT_FALSE(StringsSource::LoadJson("[]", "Langue/bad_ui"));
    EXPECT_FALSE(StringsSource::LoadXml("<resources><string", "Langue/broken_ui"));
    EXPECT_TRUE(log.Has("Langue/broken_ui"));
    EXPECT_EQ(UIPackage::CreateObject("Test", "Panel")->GetChild("lblTitle")->Text(), "Hola"); // kept
}

} // namespace
