/*
 * Checks how animation controllers are read from JSON, by path through the resource loader or
 * directly from text. A usable controller comes back with its bad parts dropped or corrected and a
 * message for each problem, while an unreadable one comes back null. Validate must report the same
 * problems that loading logs, and track sampling is checked on tracks built by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::AnimatedProperty;
using eng::AnimatorController;

struct AnimatorControllerTest : ::testing::Test {
    // Paths such as "Animations/Car" resolve below this folder, so the tests depend on its data
    // files.
    void SetUp() override { eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine/anim"); }
};

TEST_F(AnimatorControllerTest, ReadsStatesTracksAndEvents) {
    auto c = eng::ResourceLoader<AnimatorController>::Load("Animations/Car");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->DefaultState(), "IdleAni");
    const auto* destroy = c->FindState("DestroyAni");
    ASSERT_NE(destroy, nullptr);
    EXPECT_FLOAT_EQ(destroy->length, 0.5f);
    EXPECT_FALSE(destroy->loop);
    ASSERT_EQ(destroy->tracks.size(), 3u);
    EXPECT_EQ(destroy->tracks[1].path, "Body/Wheel");
    EXPECT_EQ(destroy->tracks[1].property, AnimatedProperty::Active);
    // An empty path stands for the animated object itself rather than one of its children.
    EXPECT_EQ(destroy->tracks[2].path, "");
    ASSERT_EQ(destroy->events.size(), 1u);
    EXPECT_EQ(destroy->events[0].function, "OnPlayerAniDestroyEvent");
    EXPECT_TRUE(c->FindState("IdleAni")->loop);
    EXPECT_EQ(c->FindState("Missing"), nullptr);
}

TEST_F(AnimatorControllerTest, TracksBlendBetweenKeysAndHoldOutsideThem) {
    // The first key is at 1 s, not 0, so that sampling before it can be tested.
    eng::AnimationTrack move{"", AnimatedProperty::Position, {{1.0f, {0, 0, 0}}, {3.0f, {0, 4, 0}}}};
    eng::AnimationTrack show{"", AnimatedProperty::Active, {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 0}}}};
    struct Case {
        const eng::AnimationTrack* track;
        float time;
        float expected;
    };
    // Position blends linearly: at 2.5 s it is three quarters of the way from 1 s to 3 s, so y is
    // 4 * 0.75 = 3. At 0 and 9 s it holds the first and last key. Active steps instead: at 0.99 s
    // it is still 1, where a blend would give 0.01.
    for (const Case& c : {Case{&move, 0.0f, 0.0f}, Case{&move, 2.0f, 2.0f}, Case{&move, 2.5f, 3.0f},
                          Case{&move, 9.0f, 4.0f}, Case{&show, 0.99f, 1.0f}, Case{&show, 1.0f, 0.0f}}) {
        const glm::vec3 v = c.track->Sample(c.time);
        EXPECT_FLOAT_EQ(c.track == &move ? v.y : v.x, c.expected) << "at " << c.time;
    }
}

TEST_F(AnimatorControllerTest, BadPartsAreReportedAndLeftOut) {
    test::LogCapture log;
    auto c = eng::ResourceLoader<AnimatorController>::Load("Animations/Broken");
    ASSERT_NE(c, nullptr);
    // Each fragment has to turn up in a warning, so one bad part must not stop the reader from
    // reporting the others.
    for (const char* said : {"Animations/Broken", "Nowhere", "colour", "\"value\" must be [x, y, z]",
                             "true or false", "\"function\"", "looping state", "outside"})
        EXPECT_TRUE(log.Has(said, eng::LogLevel::Warning)) << said << "\n" << log.All();
    EXPECT_EQ(c->DefaultState(), "");
    const auto* spin = c->FindState("Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->loop);
    ASSERT_EQ(spin->tracks.size(), 1u); // the position track, with its one good key
    EXPECT_EQ(spin->tracks[0].keys.size(), 1u);
    ASSERT_EQ(spin->events.size(), 1u);
    // The surviving event must sit exactly on the end of the state.
    EXPECT_FLOAT_EQ(spin->events[0].time, spin->length);
}

TEST_F(AnimatorControllerTest, ATinyLoopIsLengthenedAndNumbersPastWhatAFieldHoldsAreLeftOut) {
    std::vector<std::string> problems;
    // Each number is valid JSON but unfit for its field: 1e39 is above the largest float, about
    // 3.4e38, and 1099511627776 is 2 to the power 40, too big for a 32-bit int. The length 1e-30
    // does fit a float but is far too short for a loop.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({"states": {"Blink": {
        "loop": true, "length": 1e-30,
        "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1e39, "value": [1, 1, 1]},
                                                   {"time": 0.5, "value": [0, -1e39, 0]}]}],
        "events": [{"time": 0, "function": "OnBlink", "intParameter": 1099511627776}]}}})"),
                                          "Animations/Blink", &problems);
    ASSERT_NE(c, nullptr);
    const auto* blink = c->FindState("Blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->loop);
    EXPECT_FLOAT_EQ(blink->length, AnimatorController::kMinLoopLength);
    ASSERT_EQ(blink->tracks.size(), 1u);
    // Key 1 is lost for its time and key 2 for its value, which leaves the key at time 0.
    EXPECT_EQ(blink->tracks[0].keys.size(), 1u);
    ASSERT_EQ(blink->events.size(), 1u);
    // An event outlives a bad parameter, unlike a key with a bad number: it is kept and the
    // parameter becomes 0.
    EXPECT_EQ(blink->events[0].intParameter, 0);
    // Comparing the whole list also fixes the order: keys, then events, then the length of the
    // state.
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            R"(state "Blink".tracks[0].keys[1]: "time": number 1e+39 is out of range; it is left out)",
            R"(state "Blink".tracks[0].keys[2]: "value": number -1e+39 is out of range; it is left out)",
            R"(state "Blink".events[0]: "intParameter" integer 1099511627776 is out of range; 0 is used)",
            R"(state "Blink": a looping state lasts at least 0.001 s; its length 1e-30 is raised to that)",
        }));
}

TEST_F(AnimatorControllerTest, ValidateCollectsWhatLoadingWouldLog) {
    // One path loads with parts left out and the other gives no controller, so both kinds of
    // failure are compared.
    for (const char* path : {"Animations/Broken", "Animations/Nothing"}) {
        std::vector<std::string> problems;
        {
            // Validate may only return its findings, not log them. The block ends this capture
            // before the next one starts counting what Load logs.
            test::LogCapture quiet;
            problems = AnimatorController::Validate(path);
            EXPECT_EQ(quiet.CountAtLeast(eng::LogLevel::Warning), 0) << quiet.All();
        }
        test::LogCapture log;
        eng::ResourceLoader<AnimatorController>::Load(path);
        // Equal counts catch a warning that Validate does not return; the loop below then matches
        // the texts.
        EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), static_cast<int>(problems.size())) << log.All();
        for (auto& p : problems) EXPECT_TRUE(log.Has(p, eng::LogLevel::Warning)) << p;
    }
}

TEST_F(AnimatorControllerTest, UnreadableFilesGiveNothingAndSayWhy) {
    for (const char* path : {"Animations/Nothing", "Animations/NotAnObject"}) {
        test::LogCapture log;
        EXPECT_EQ(eng::ResourceLoader<AnimatorController>::Load(path), nullptr);
        EXPECT_TRUE(log.Has(path, eng::LogLevel::Warning)) << log.All();
    }
}

} // namespace
