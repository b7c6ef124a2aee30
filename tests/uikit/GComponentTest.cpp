/*
 * Checks the order in which a component searches its tree by name. One outer component holds a
 * pane and then a panel from the test package, and the results are compared with pointers reached
 * through the one-level getters.
 */
#include <gtest/gtest.h>

#include "UiTestPackage.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/Transition.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

struct GComponentTest : ::testing::Test {
    void SetUp() override {
        test::ResetUi();
        ASSERT_NE(UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test"), nullptr);
    }
    void TearDown() override { test::ResetUi(); }
};

TEST_F(GComponentTest, FindLooksAtItsOwnThenDownEachChildInOrder) {
    GComponent outer;
    auto* pane = static_cast<GComponent*>(outer.AddChild(UIPackage::CreateObject("Test", "Pane")));
    auto* panel = static_cast<GComponent*>(outer.AddChild(UIPackage::CreateObject("Test", "Panel")));
    auto* close = static_cast<GComponent*>(pane->FindChild("btnClose"));
    ASSERT_NE(close, nullptr) << "inside the pane's frame";
    // GetChild stays on one level, so the button inside the frame is out of its reach.
    EXPECT_EQ(pane->GetChild("btnClose"), nullptr);
    // Depth first: the frame's close button comes before the pane's OK button and the panel.
    EXPECT_EQ(outer.FindChild("title"), close->GetChild("title"));
    // Up to here the search had to go down to the close button's title; now a direct child of the
    // same name wins, so direct children are tried before any descent.
    GObject* own = outer.AddChild(std::make_unique<GGraph>());
    own->SetName("title");
    EXPECT_EQ(outer.FindChild("title"), own) << "its own child first, though added last";
    EXPECT_EQ(outer.FindController("ctrlState"), panel->GetController("ctrlState"));
    EXPECT_EQ(outer.FindTransition("tShow"), panel->GetTransition("tShow"));
    EXPECT_EQ(outer.FindChild("nothing"), nullptr);
    EXPECT_EQ(outer.FindController("nothing"), nullptr);
    EXPECT_EQ(outer.FindTransition("nothing"), nullptr);
}

} // namespace
