/*
 * Plays Transition objects, some built in code and some read from a package, and checks poses,
 * label hooks and completions. Tests move time by hand through Ticker::Advance, so each check
 * happens at a known moment. The fixture offers an owner with one box and a one-second linear
 * move, which makes the box's x equal to the percentage of the move played. Several tests also
 * expect Ticker::Count to be zero at the end, so a transition that keeps ticking after it has
 * finished or been disposed shows up as a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestPackage.h"
#include "support/LogCapture.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/Ticker.h"
#include "uikit/Transition.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

// Sets the first two value components and leaves the rest at their defaults, so colour keys need
// components 2 and 3 filled in afterwards. The ease shapes the stretch from this key to the next
// one.
TransitionKey Key(float time, float v0, float v1 = 0, EaseType ease = EaseType::Linear) {
    TransitionKey k;
    k.time = time;
    k.value[0] = v0;
    k.value[1] = v1;
    k.ease = ease;
    return k;
}

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetUi();
        ASSERT_NE(UIPackage::AddPackageFromText(test::UiTestPackageJson(), "UI/Test"), nullptr);
        box = owner.AddChild(std::make_unique<GGraph>());
        box->SetName("box");
        // Slides the box from x 0 to 100 over one second, with a label in the middle.
        move.AddTrack(box, TransitionProperty::Position, {Key(0, 0), Key(1, 100)});
        move.AddLabel("half", 0.5f);
    }
    void TearDown() override { test::ResetUi(); }
    void Run(float seconds, float step = 0.25f) {
        // The margin keeps rounding in t from adding a tick. A length that is no multiple of the
        // step runs over: 0.6 seconds makes three ticks, 0.75 in all.
        for (float t = 0; t < seconds - 1e-4f; t += step) Ticker::Advance(step);
    }

    // Must stay declared above move, which is constructed from it. Members are destroyed in
    // reverse order, so move also goes away first.
    GComponent owner;
    // Owned by owner, so it must not be used after a test has removed the child.
    GObject* box = nullptr;
    Transition move{owner, "tMove"};
};

TEST_F(TransitionTest, PackageTransitionPlaysKeysFiresLabelsAndCompletes) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    Transition* t = panel->GetTransition("tShow");
    GObject* coin = panel->GetChild("imgCoin");
    ASSERT_NE(t, nullptr);
    int halves = 0, completes = 0;
    t->SetHook("half", [&] { ++halves; });
    t->Play([&] { ++completes; });
    EXPECT_FLOAT_EQ(coin->Alpha(), 0);
    Ticker::Advance(0.25f);
    EXPECT_NEAR(coin->Alpha(), 0.25f, 1e-4);
    // Paused time is not made up later. Alpha stays at 0.25 through this half second, and the next
    // one carries the play from 0.25 to 0.75, across the label at 0.5.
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
    // Twelve quarter seconds are three rounds of one second, so halves goes from 1 to 4. The hook
    // set before the first play still counts.
    for (int i = 0; i < 12; ++i) Ticker::Advance(0.25f);
    EXPECT_EQ(halves, 4);
    t->Stop(true, false);
    EXPECT_FLOAT_EQ(coin->Alpha(), 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TransitionTest, KeysHoldOutsideTheirSpanAndEaseTowardsTheNext) {
    auto* image = static_cast<GImage*>(owner.AddChild(std::make_unique<GImage>()));
    Transition t(owner, "tLook");
    t.AddTrack(box, TransitionProperty::Position, {Key(0.5f, 0, 0, EaseType::QuadIn), Key(1.5f, 100, 40)});
    t.AddTrack(box, TransitionProperty::Visible, {Key(0, 1), Key(1, 0)});
    // Colour components run red, green, blue, alpha: the keys are (1, 0, 0, 1) and (0, 0, 1, 1),
    // so halfway both red and blue are 0.5.
    TransitionKey red = Key(0, 1, 0), blue = Key(1, 0, 0);
    red.value[3] = blue.value[2] = blue.value[3] = 1;
    t.AddTrack(box, TransitionProperty::Color, {red, blue});
    t.AddTrack(image, TransitionProperty::FillAmount, {Key(0, 0), Key(1, 1)});
    t.AddTrack(nullptr, TransitionProperty::Alpha, {Key(0, 1), Key(1, 0.5f)}); // the owner itself
    // The track that ends last sets the length; the others end at 1 and hold their last key from
    // there.
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);

    t.Seek(0.25f);
    EXPECT_EQ(box->Position(), (Vec2{0, 0})); // before its first key a track holds that key
    t.Seek(0.5f);
    EXPECT_TRUE(box->Visible()); // visibility steps, it does not blend
    EXPECT_FLOAT_EQ(box->GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(box->GetColor().b, 0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(owner.Alpha(), 0.75f);
    t.Seek(1.0f);
    // The position keys span 0.5 to 1.5, so time 1.0 is halfway through them and the ease gets
    // 0.5.
    EXPECT_FLOAT_EQ(box->X(), 100 * Ease(EaseType::QuadIn, 0.5f));
    EXPECT_FALSE(box->Visible());
    t.Seek(3.0f);
    EXPECT_EQ(box->Position(), (Vec2{100, 40}));
    EXPECT_FALSE(t.Playing()); // Seek only poses
}

TEST_F(TransitionTest, ReversePlayStartsAtTheEndAndPassesLabelsBackwards) {
    move.AddLabel("early", 0.25f);
    std::vector<std::string> passed;
    move.SetHook("half", [&] { passed.push_back("half"); });
    move.SetHook("early", [&] { passed.push_back("early"); });
    bool done = false;
    move.PlayReverse([&] { done = true; });
    // The starting pose is applied inside PlayReverse, before the first tick.
    EXPECT_FLOAT_EQ(box->X(), 100);
    Ticker::Advance(0.25f);
    EXPECT_FLOAT_EQ(box->X(), 75);
    Run(0.75f);
    // Running down from 1, the play meets 0.5 before 0.25, whatever order the labels were added
    // in.
    EXPECT_EQ(passed, (std::vector<std::string>{"half", "early"}));
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(box->X(), 0);
}

TEST_F(TransitionTest, PlaysTheRoundsItIsGivenThenCompletesOnce) {
    move.AddLabel("start", 0);
    int starts = 0, halves = 0, completes = 0;
    move.SetHook("start", [&] { ++starts; });
    move.SetHook("half", [&] { ++halves; });
    move.Play([&] { ++completes; }, 2);
    // A label at time 0 fires inside Play itself, and once more when the second round begins.
    EXPECT_EQ(starts, 1);
    Run(1.75f);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(move.Playing());
    Ticker::Advance(0.25f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(halves, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(move.Playing());
    EXPECT_EQ(Ticker::Count(), 0u); // a finished transition no longer ticks
}

TEST_F(TransitionTest, ADelayLeavesThePoseAloneUntilItHasPassed) {
    move.AddLabel("start", 0);
    int starts = 0;
    move.SetHook("start", [&] { ++starts; });
    box->SetPosition(7, 7);
    // During the delay neither the first key's pose nor the label at 0 takes effect. The two ticks
    // add up to 0.6, so the 0.1 beyond the delay is already played and x is 10.
    move.Play({}, 1, 0.5f);
    Ticker::Advance(0.4f);
    EXPECT_EQ(box->Position(), (Vec2{7, 7}));
    EXPECT_EQ(starts, 0);
    Ticker::Advance(0.2f); // 0.1 of it into the play
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(box->X(), 10, 1e-3);
}

TEST_F(TransitionTest, StopLeavesThePoseAndCallsTheCompletionAsAsked) {
    // The end pose follows the direction: 100 forwards, 0 in reverse. Without it the box stays
    // where a quarter second took it, at 25 or 75.
    struct Case {
        bool reverse, setToComplete, processCallback;
        float x;
    };
    const Case cases[] = {
        {false, true, false, 100}, {false, false, false, 25}, {false, true, true, 100},
        {true, true, false, 0},    {true, false, true, 75},
    };
    for (const Case& c : cases) {
        int completes = 0;
        auto done = [&] { ++completes; };
        c.reverse ? move.PlayReverse(done) : move.Play(done);
        Ticker::Advance(0.25f);
        move.Stop(c.setToComplete, c.processCallback);
        EXPECT_FLOAT_EQ(box->X(), c.x) << c.reverse << c.setToComplete;
        EXPECT_EQ(completes, c.processCallback ? 1 : 0);
        EXPECT_FALSE(move.Playing());
        move.Stop(true, true); // not playing: nothing more happens
        EXPECT_EQ(completes, c.processCallback ? 1 : 0);
        EXPECT_FLOAT_EQ(box->X(), c.x);
    }
}

TEST_F(TransitionTest, PlayingAgainStartsOverAndATimelessOneCompletesAtOnce) {
    move.Play();
    Run(0.5f);
    move.Play();
    EXPECT_FLOAT_EQ(box->X(), 0);
    // By now 1.25 seconds have passed since the first Play, so still playing proves that the
    // second call started the clock again.
    Run(0.75f);
    EXPECT_TRUE(move.Playing());

    // Everything at time 0: posed and complete inside Play, nothing left to tick.
    Transition hide(owner, "tHide");
    hide.AddTrack(box, TransitionProperty::Visible, {Key(0, 0)});
    bool done = false;
    // Ends the fixture's own move, so the tick count checked below speaks for hide alone.
    move.Stop();
    hide.Play([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(box->Visible());
    EXPECT_FALSE(hide.Playing());
    EXPECT_EQ(Ticker::Count(), 0u);
}

TEST_F(TransitionTest, HooksMayStopOrRestartTheirOwnTransition) {
    // Restarting from the last label plays a whole new round.
    move.AddLabel("end", 1);
    int ends = 0, completes = 0;
    move.SetHook("end", [&] {
        // Restarts on the first pass alone; doing so each time would put off the completion for
        // ever. The replaced play's completion is dropped, which is why completes is still 0 after
        // the first second.
        if (++ends == 1) move.Play([&] { ++completes; });
    });
    move.Play([&] { ++completes; });
    Run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(move.Playing());
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(box->X(), 0);
    Run(1);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(completes, 1);

    // Stopping from the middle leaves the pose there and calls nothing.
    move.ClearHooks();
    // The call asks for no end pose, so the box stays at 50, and completes keeps the 1 it had from
    // the part above.
    move.SetHook("half", [&] { move.Stop(false); });
    move.Play([&] { ++completes; });
    Run(0.5f);
    EXPECT_FALSE(move.Playing());
    EXPECT_FLOAT_EQ(box->X(), 50);
    Run(1);
    EXPECT_EQ(completes, 1);
}

// Both callbacks destroy the panel, and the transition with it, while that transition is still in
// the middle of calling them. Code that runs after a hook or completion must therefore allow for
// its own object being gone.
TEST_F(TransitionTest, DisposingTheOwnerFromAHookOrTheCompletionIsSafe) {
    auto panel = UIPackage::CreateObject("Test", "Panel");
    panel->GetTransition("tShow")->Play([&] { panel.reset(); });
    // The fourth step passes the one-second end and resets the panel; the fifth ticks with the
    // panel already gone.
    for (int i = 0; i < 5; ++i) Ticker::Advance(0.3f);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(Ticker::Count(), 0u);

    panel = UIPackage::CreateObject("Test", "Panel");
    Transition* t = panel->GetTransition("tShow");
    t->SetHook("half", [&] { panel.reset(); });
    // Loops without end, so nothing but the disposal can take it off the ticker. From the first
    // pass of the label on, t dangles and is not used again.
    t->Play({}, -1);
    Run(1);
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(Ticker::Count(), 0u);
}

TEST_F(TransitionTest, AChildThatIsGoneIsSkippedAndTheRestPlaysOn) {
    GObject* other = owner.AddChild(std::make_unique<GGraph>());
    move.AddTrack(other, TransitionProperty::Alpha, {Key(0, 0), Key(1, 1)});
    bool done = false;
    move.Play([&] { done = true; });
    Ticker::Advance(0.25f);
    // The position track loses its target a quarter of the way in. The alpha track must still
    // reach 1 and the completion must still come.
    owner.RemoveChild(box); // dropped: disposed
    Run(0.75f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(other->Alpha(), 1);
}

TEST_F(TransitionTest, LabelsHaveTimesAndHooksOnlyForLabelsThatExist) {
    move.AddLabel("late", 2);
    EXPECT_FLOAT_EQ(move.LabelTime("half"), 0.5f);
    EXPECT_FLOAT_EQ(move.LabelTime("none"), -1);
    EXPECT_FLOAT_EQ(move.Duration(), 2); // a label past the last key lengthens the play

    test::LogCapture log;
    // Setting a hook on an unknown label is reported with the transition's name and the label's.
    move.SetHook("none", [] {});
    EXPECT_TRUE(log.Has("\"tMove\"", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("no label \"none\""));

    int late = 0;
    move.SetHook("late", [&] { ++late; });
    // Drops the hook but keeps the label, so the play still lasts 2 seconds and late stays 0.
    move.ClearHooks();
    move.Play();
    Run(2);
    EXPECT_EQ(late, 0);
}

TEST_F(TransitionTest, BadTracksKeysAndLabelsInAPackageAreLoggedAndLeftOut) {
    test::LogCapture log;
    // The text still loads as a package; the faults lie in single tracks, keys and labels. The key
    // at 1.5 is bad because it follows one at 2, and the last "xy" key because it has one number
    // where two are needed.
    ASSERT_NE(UIPackage::AddPackageFromText(R"({"name": "Bad", "items": [{"name": "Box",
        "children": [{"type": "graph", "name": "box"}],
        "transitions": [{"name": "tBad", "labels": {"ok": 0.5, "soon": "later"},
          "tracks": [
            {"target": "ghost", "property": "alpha", "keys": [{"time": 0, "value": 1}]},
            {"target": "box", "property": "wiggle", "keys": [{"time": 0, "value": 1}]},
            {"target": "box", "property": "alpha",
             "keys": [{"time": 0, "value": 0, "ease": "wobbly"}, {"time": 1, "value": "opaque"},
                      {"time": 2, "value": 1}, {"time": 1.5, "value": 0.2}, {"time": 3}]},
            {"target": "box", "property": "xy", "keys": [{"time": 0, "value": [1]}]}]}]}]})",
                                            "UI/Bad"),
              nullptr);
    auto item = UIPackage::CreateObject("Bad", "Box");
    Transition* t = item->GetTransition("tBad");
    ASSERT_NE(t, nullptr);
    for (const char* logged : {"no child \"ghost\"", "unknown property \"wiggle\"", "unknown ease \"wobbly\"",
                               "\"opaque\"", "1.5", "{\"time\":3}", "[1]", "label \"soon\""})
        EXPECT_TRUE(log.Has(logged, eng::LogLevel::Warning)) << logged << "\n" << log.All();
    // The message gives the whole path from package to child, so a bad key can be found in a large
    // package.
    EXPECT_TRUE(log.Has("package \"Bad\" item \"Box\" transition \"tBad\": child \"box\": unknown ease"))
        << log.All();

    // What was good stays: the alpha keys at 0 and 2 (the bad ease read as linear), the label.
    EXPECT_FLOAT_EQ(t->Duration(), 2);
    EXPECT_FLOAT_EQ(t->LabelTime("ok"), 0.5f);
    EXPECT_FLOAT_EQ(t->LabelTime("soon"), -1);
    // Halfway between 0 at time 0 and 1 at time 2 alpha is 0.5. Had the key at 1.5 with 0.2 been
    // kept in time order, it would be about 0.13.
    t->Seek(1);
    EXPECT_FLOAT_EQ(item->GetChild("box")->Alpha(), 0.5f);
}

} // namespace
