/*
 * Steps easings, tweens and transitions through time by hand, and checks how markup becomes styled
 * runs and lines of text. Tweens and transitions move with Ticker::Advance, so a test chooses the
 * length of each frame and can predict the values. The fixture resets the UI before and after each
 * test and loads the Test package anew.
 */
#include <gtest/gtest.h>

#include "UiTestPackage.h"
#include "uikit/Ease.h"
#include "uikit/GComponent.h"
#include "uikit/GRichTextField.h"
#include "uikit/GTween.h"
#include "uikit/MarkupParser.h"
#include "uikit/Ticker.h"
#include "uikit/Transition.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetUi();
        ASSERT_NE(UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test"), nullptr);
    }
    void TearDown() override { test::ResetUi(); }
};

TEST_F(AnimationTest, EasingsStartAtZeroAndEndAtOne) {
    // Runs up to ElasticInOut; an easing placed after it in the enum would not be covered.
    for (int e = 0; e <= static_cast<int>(EaseType::ElasticInOut); ++e) {
        EXPECT_NEAR(Ease(static_cast<EaseType>(e), 0), 0, 1e-4) << e;
        EXPECT_NEAR(Ease(static_cast<EaseType>(e), 1), 1, 1e-4) << e;
    }
    EXPECT_GT(Ease(EaseType::BackOut, 0.7f), 1.0f); // overshoots
    EXPECT_EQ(ParseEase("quartOut"), EaseType::QuartOut);
    // An unknown name yields no easing rather than a default one.
    EXPECT_FALSE(ParseEase("wobbly"));
}

TEST_F(AnimationTest, TweensUpdateCompleteAndDieByKill) {
    std::vector<int> seen;
    bool done = false;
    GTween::ToInt(0, 100, 1.0f).SetEase(EaseType::Linear).OnUpdate([&](GTweener& t) { seen.push_back(t.IntValue()); })
        .OnComplete([&](GTweener&) { done = true; });
    // Quarter steps of a linear one-second tween give 25, 50, 75 and 100, so the last update
    // delivers the end value itself.
    for (int i = 0; i < 4; ++i) Ticker::Advance(0.25f);
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_TRUE(done);

    int target = 0;
    float last = -1;
    uint32_t id = GTween::To(0, 1, 1).SetEase(EaseType::Linear).SetTarget(&target).OnUpdate([&](GTweener& t) { last = t.Value(); }).Id();
    Ticker::Advance(0.5f);
    // Killed without the second argument, the tween stays where it is: the next advance would
    // otherwise take last from about 0.5 to 1.
    GTween::Kill(&target);
    Ticker::Advance(0.5f);
    EXPECT_NEAR(last, 0.5f, 0.2f);
    EXPECT_FALSE(GTween::IsTweening(id));
    GTween::Kill(id); // stale id: nothing happens

    bool completed = false;
    GTween::To(0, 10, 1).SetTarget(&target).OnUpdate([&](GTweener& t) { last = t.Value(); })
        .OnComplete([&](GTweener&) { completed = true; });
    // With true the tween jumps to its end first, so the update sees 10 and the completion fires
    // although no time has passed.
    GTween::Kill(&target, true);
    EXPECT_FLOAT_EQ(last, 10);
    EXPECT_TRUE(completed);
}

TEST_F(AnimationTest, TransitionPlaysKeysFiresLabelsAndCompletes) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    Transition* t = panel->GetTransition("tShow");
    GObject* coin = panel->GetChild("imgCoin");
    ASSERT_NE(t, nullptr);
    int halves = 0, completes = 0;
    t->SetHook("half", [&] { ++halves; });
    t->Play([&] { ++completes; });
    // Play applies the first key at once, before time advances.
    EXPECT_FLOAT_EQ(coin->Alpha(), 0);
    Ticker::Advance(0.25f);
    EXPECT_NEAR(coin->Alpha(), 0.25f, 1e-4);
    // Time spent paused is not made up: the transition resumes at 0.25 and the next half second
    // takes it to 0.75, past the label.
    t->SetPaused(true);
    Ticker::Advance(0.5f);
    EXPECT_NEAR(coin->Alpha(), 0.25f, 1e-4);
    t->SetPaused(false);
    Ticker::Advance(0.5f);
    EXPECT_EQ(halves, 1);
    Ticker::Advance(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->Playing());
    EXPECT_FLOAT_EQ(coin->Alpha(), 1);
    EXPECT_FLOAT_EQ(coin->Scale().x, 1);

    // Looping passes the label every round; Stop can leave the end pose.
    t->Play({}, -1);
    for (int i = 0; i < 12; ++i) Ticker::Advance(0.25f);
    // Three seconds of looping add three passes to the one counted in the first play.
    EXPECT_EQ(halves, 4);
    t->Stop(true, false);
    EXPECT_FLOAT_EQ(coin->Alpha(), 1);
    // The second Play was given an empty callback, so the first one's must not run again.
    EXPECT_EQ(completes, 1);
}

TEST_F(AnimationTest, DisposingTheOwnerInsideTheCompletionIsSafe) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    // The callback destroys the panel and with it the transition that is calling it, so the
    // transition must not touch its members after the callback returns.
    panel->GetTransition("tShow")->Play([&] { panel.reset(); });
    for (int i = 0; i < 5; ++i) Ticker::Advance(0.3f);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(Ticker::Count(), 0u);
}

TEST_F(AnimationTest, MarkupParserHandlesBuiltInCustomAndUnknownTags) {
    MarkupParser parser;
    auto runs = parser.Parse("[b]Win[/b] [color=#ff0000]3[/color][br]x [wave]y[/wave]");
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Win");
    EXPECT_TRUE(runs[0].style.bold);
    std::string all;
    for (auto& r : runs) all += r.text;
    EXPECT_EQ(all, "Win 3\nx [wave]y[/wave]"); // unknown tags stay as text
    // The handler runs for the opening and the closing tag. Each push needs its pop, or the style
    // would spread to the text after the tag.
    parser.RegisterTag("wave", [](MarkupState& s, std::string_view, bool closing) {
        if (closing) return s.PopStyle();
        TextRunStyle style = s.Style();
        style.italic = true;
        s.PushStyle(style);
    });
    runs = parser.Parse("x [wave]y[/wave]");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].style.italic);
    EXPECT_EQ(runs[1].text, "y");
}

} // namespace

namespace {

TEST(RichText, BreaksLinesAtBrAndKeepsStyledRuns) {
    uikit::GRichTextField field;
    field.SetText("[color=#ff0000]3[/color] coins[br]next level");
    ASSERT_EQ(field.LineCount(), 2);
    EXPECT_EQ(field.LineText(0), "3 coins");
    EXPECT_EQ(field.LineText(1), "next level");
    // The colour change splits the line into "3" and " coins".
    ASSERT_GE(field.SegmentCount(0), 2);
    EXPECT_TRUE(field.GetSegment(0, 0).hasColor);
    EXPECT_FLOAT_EQ(field.GetSegment(0, 0).color.r, 1.0f);
    EXPECT_FALSE(field.GetSegment(0, 1).hasColor);
    EXPECT_GT(field.GetSegment(0, 1).x, 0.0f);
}

} // namespace
