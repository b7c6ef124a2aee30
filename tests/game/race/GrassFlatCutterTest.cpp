/*
 * Checks when a cutter mows as the frame loop runs it. It measures the distance from the place of
 * its last cut and cuts once that passes a threshold, so the tests move it, step a frame and watch
 * CutCount. Without a field, or with a destroyed one, it cuts nothing. SetUp lays the field and
 * creates the cutter unattached; each test joins them through SetGrassLand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/race/GeometryFlatGrassland.h"
#include "game/race/GrassFlatCutter.h"

namespace {

using eng::GameObject;

// A 4 × 3 field at the origin and a cutter beside it, run frame by frame, counting its cuts.
struct GrassFlatCutterTest : ::testing::Test {
    // Declared before the runner, which is built on it, so that the loop is destroyed after the
    // runner.
    eng::FrameLoop loop;
    std::unique_ptr<eng::HeadlessRunner> runner;
    GeometryFlatGrassland* field = nullptr;
    GrassFlatCutter* cutter = nullptr;

    void SetUp() override {
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
        eng::RegisterRenderComponents();
        RegisterGrassComponents();
        runner = std::make_unique<eng::HeadlessRunner>(loop);
        auto tpl = eng::Template::Parse(R"({"name": "Grass", "components": [{"type": "MeshFilter"},
            {"type": "GeometryFlatGrassland", "fields": {"_densityXZ": [4, 3], "_tlDigger": "Digger"}}],
            "children": [{"name": "Digger"}]})",
                                        "Test/Grass");
        ASSERT_NE(tpl, nullptr);
        field = eng::Instantiate(*tpl)->GetComponent<GeometryFlatGrassland>();
        field->Init();
        // At z = -3 with radius 0.2 the cutter starts well clear of the blades, whose z runs from
        // -0.5 to 1/6.
        auto weeder = eng::Template::Parse(R"({"name": "Weeder", "position": [0, 0, -3],
            "components": [{"type": "GrassFlatCutter", "fields": {"radius": 0.2}}]})",
                                           "Test/Weeder");
        ASSERT_NE(weeder, nullptr);
        cutter = eng::Instantiate(*weeder)->GetComponent<GrassFlatCutter>();
        ASSERT_NE(cutter, nullptr);
    }
    void TearDown() override { eng::SceneManager::Main().UnloadAll(); }

    const eng::Mesh* Shown() const {
        // A cut that mows gives the filter another mesh, so this raw pointer should be fetched
        // again after each one.
        return field->GetGameObject()->GetComponent<eng::MeshFilter>()->GetMesh().get();
    }
    void Move(glm::vec3 by) { cutter->GetTransform().Translate(by); }
    // One frame; true when it cut.
    bool Frame() {
        // CutCount counts cuts, not blades: a cut over empty ground counts too, so the threshold
        // can be tested away from the field.
        const int before = cutter->CutCount();
        runner->Step();
        return cutter->CutCount() != before;
    }
};

TEST_F(GrassFlatCutterTest, CutsOnlyAfterMovingMoreThanTheThresholdSinceTheLastCut) {
    // 'x' marks a frame that cut. Movement below the threshold adds up until it passes it.
    struct Case {
        float step;
        const char* cuts;
    };
    // At 0.04 the first frame falls short; the second makes 0.08, cuts and restarts the measure.
    // At 0.06 a single frame is enough, so the threshold lies between the two.
    for (auto c :
         {Case{0.0f, "......"}, Case{0.04f, ".x.x.x"}, Case{0.06f, "xxxxxx"}, Case{0.2f, "xxxxxx"}}) {
        std::string seen;
        cutter->SetGrassLand(field);
        for (int frame = 0; frame < 6; ++frame) {
            Move({0, 0, c.step});
            seen += Frame() ? 'x' : '.';
        }
        EXPECT_EQ(seen, c.cuts) << "step " << c.step;
        // Catch up so the next case starts right at a cut.
        Move({0, 1, 0});
        Frame();
    }
}

TEST_F(GrassFlatCutterTest, OneSmallMoveThenStandingNeverCuts) {
    cutter->SetGrassLand(field);
    Move({0.04f, 0, 0});
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(Frame()) << frame;
    // The distance is 3D: a rise counts like a step forward.
    Move({0, 0.04f, 0});
    // The two moves end about 0.057 from the start (0.04 times the square root of 2), which passes
    // the threshold although neither does alone.
    EXPECT_TRUE(Frame());
}

TEST_F(GrassFlatCutterTest, BecomingActiveTakesTheCurrentPositionAsTheLastCut) {
    cutter->SetGrassLand(field);
    cutter->SetEnabled(false);
    Move({0, 0, 1});
    // Enabling restarts the measure, so the unit moved while disabled does not set off a cut.
    cutter->SetEnabled(true);
    EXPECT_EQ(cutter->LastPos(), cutter->GetTransform().Position());
    EXPECT_FALSE(Frame());
}

TEST_F(GrassFlatCutterTest, WithoutAFieldNothingIsCut) {
    EXPECT_EQ(cutter->GrassLand(), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        Move({0, 0, 1});
        EXPECT_FALSE(Frame());
    }

    cutter->SetGrassLand(field);
    EXPECT_EQ(cutter->GrassLand(), field);
    cutter->ClearGrassLand();
    Move({0, 0, 1});
    EXPECT_FALSE(Frame());

    // A destroyed field reads as none.
    cutter->SetGrassLand(field);
    eng::Destroy(field->GetGameObject());
    // The step carries out the destruction. `field` dangles from here on, so the test asks the
    // cutter alone.
    runner->Step();
    EXPECT_EQ(cutter->GrassLand(), nullptr);
    Move({0, 0, 1});
    // The move is long enough to cut, so this frame would reach the dead field if the cutter still
    // used it.
    runner->Step();
}

TEST_F(GrassFlatCutterTest, DrivingThroughTheFieldMowsAStripe) {
    // Along z at x = 0 with radius 0.2: the blades at x = 0 go, x = ±0.25 stay.
    cutter->SetGrassLand(field);
    // Sixty steps of 0.1 lead from z = -3 to 3. Cuts 0.1 apart with radius 0.2 leave no gap, so
    // the three blades at x = 0 go and 12 - 3 = 9 remain.
    for (int frame = 0; frame < 60; ++frame) {
        Move({0, 0, 0.1f});
        runner->Step();
    }
    ASSERT_EQ(field->i, 9);
    for (auto& p : field->positions) EXPECT_GE(std::abs(p.x), 0.25f - 1e-5f);
    EXPECT_EQ(Shown()->Vertices().size(), 9u);
}

} // namespace
