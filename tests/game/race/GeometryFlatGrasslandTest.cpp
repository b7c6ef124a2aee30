/*
 * Checks the life of a grass field: Init lays blades from a template's density and marker, Cut
 * removes those near a cutter, and the mesh filter shows the rest as points. The fixture builds
 * scene objects from JSON, so template reading, laying and mowing run together. Blade data sits in
 * parallel lists with the count in i, and some tests edit these lists directly to reach odd
 * states. Positions are offsets from the segment in world axes, so a cutter's world position is
 * compared after subtracting the segment's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/race/GeometryFlatGrassland.h"
#include "game/race/GeometryGrassPainter.h"
#include "game/race/GrassFlatCutter.h"
#include "support/LogCapture.h"

namespace {

using eng::GameObject;

// Registers the component types before a template names them, and unloads the scene after each
// test, which ends the objects behind the raw pointers the helpers return.
struct GeometryFlatGrasslandTest : ::testing::Test {
    void SetUp() override {
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
        eng::RegisterRenderComponents();
        RegisterGrassComponents();
    }
    void TearDown() override { eng::SceneManager::Main().UnloadAll(); }

    // A grass segment "Grass" at `position` with its digger marker and a mesh filter.
    static GameObject* MakeSegment(const std::string& fields, glm::vec3 position = {2, 0, 10}) {
        // The caller's text is spliced in as the inside of the fields object, so it must be
        // comma-separated JSON pairs without outer braces. The Digger child has no transform of
        // its own and so follows the segment's.
        const std::string text = R"({"name": "Grass", "components": [{"type": "MeshFilter"},
            {"type": "GeometryFlatGrassland", "fields": {)" +
                                 fields + R"(}}], "children": [{"name": "Digger"}]})";
        auto tpl = eng::Template::Parse(text, "Test/Grass");
        if (!tpl) return nullptr;
        return eng::Instantiate(*tpl, position, eng::Transform::Identity());
    }
    static GeometryFlatGrassland* MakeField(const std::string& fields, glm::vec3 position = {2, 0, 10}) {
        // Text that does not parse gives a null segment, which is passed on as null for the
        // caller's ASSERT_NE.
        GameObject* segment = MakeSegment(fields, position);
        return segment ? segment->GetComponent<GeometryFlatGrassland>() : nullptr;
    }
    // Cutters made here are handed straight to Cut with no frame loop, so the component's movement
    // threshold plays no part.
    static GrassFlatCutter* MakeCutter(glm::vec3 position, float radius) {
        GameObject* go = GameObject::Create("Cutter");
        go->GetTransform().SetPosition(position);
        auto* cutter = go->AddComponent<GrassFlatCutter>();
        cutter->radius = radius;
        return cutter;
    }
    // Reads the mesh from the filter rather than the field, so it is what the object would draw.
    // After a cut, this read is also the point where the blade lists are checked, so it can log an
    // error.
    static std::shared_ptr<eng::Mesh> Shown(const GeometryFlatGrassland& field) {
        auto* filter = field.GetGameObject()->GetComponent<eng::MeshFilter>();
        return filter ? filter->GetMesh() : nullptr;
    }
};

// The alpha of 0.5 must not reach the blades, which carry 1. sizeWidth and sizeLength become the
// two parts of each blade's length entry.
constexpr const char* kFourByThree =
    R"("_densityXZ": [4, 3], "_tlDigger": "Digger", "AdjustedColor": [0.2, 0.6, 0.1, 0.5],
       "sizeWidth": 0.3, "sizeLength": 0.7)";

TEST_F(GeometryFlatGrasslandTest, FourByThreeFieldLaysTwelveBladesXMajorAndShowsThemAsPoints) {
    auto* field = MakeField(kFourByThree);
    ASSERT_NE(field, nullptr);
    field->Init();

    // Steps are 1/4 in x and 1/3 in z starting from -0.5, so the far edge at 0.5 gets no blade:
    // the last x is -0.5 + 3/4 = 0.25.
    const float xs[] = {-0.5f, -0.25f, 0.0f, 0.25f};
    const float zs[] = {-0.5f, -1.0f / 6, 1.0f / 6};
    ASSERT_EQ(field->i, 12);
    ASSERT_EQ(field->positions.size(), 12u);
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 3; ++b) {
            // x is the outer index: a = 2, b = 1 gives blade 7 at (0, 0, -1/6).
            const int k = a * 3 + b;
            EXPECT_NEAR(field->positions[k].x, xs[a], 1e-5f) << k;
            EXPECT_NEAR(field->positions[k].y, 0.0f, 1e-5f) << k;
            EXPECT_NEAR(field->positions[k].z, zs[b], 1e-5f) << k;
            EXPECT_EQ(field->indicies[k], k);
            EXPECT_EQ(field->colors[k], glm::vec4(0.2f, 0.6f, 0.1f, 1.0f)) << "alpha is always 1";
            // The template sets no _normalFlat, so this is the default normal.
            EXPECT_EQ(field->normals[k], glm::vec3(-1, 0, 0));
            EXPECT_EQ(field->length[k], glm::vec2(0.3f, 0.7f));
        }
    }

    auto mesh = Shown(*field);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, field->GetMesh());
    EXPECT_EQ(mesh->Topology(), eng::MeshTopology::Points);
    EXPECT_EQ(mesh->Vertices(), field->positions);
    EXPECT_EQ(mesh->Colors(), field->colors);
    EXPECT_EQ(mesh->Normals(), field->normals);
    EXPECT_EQ(mesh->Uv(), field->length);
    EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(field->indi, field->indicies);

    // Init again starts from scratch rather than appending.
    field->Init();
    EXPECT_EQ(field->i, 12);
    EXPECT_EQ(field->positions.size(), 12u);
}

TEST_F(GeometryFlatGrasslandTest, OffsetsAreInWorldAxesThroughTheMarkersTransform) {
    GameObject* segment = MakeSegment(R"("_densityXZ": [2, 2], "_tlDigger": "Digger")");
    ASSERT_NE(segment, nullptr);
    // Scale and rotation are set before Init because the blades are laid through the marker's
    // transform at that moment, and the offsets are stored already transformed.
    segment->GetTransform().SetLocalScale({10, 1, 20});
    segment->GetTransform().SetLocalRotation(eng::Transform::Euler({0, 90, 0}));
    auto* field = segment->GetComponent<GeometryFlatGrassland>();
    field->Init();

    ASSERT_EQ(field->positions.size(), 4u);
    // Blade 2 is local (0, 0, -0.5): scaled to (0, 0, -10), then turned a quarter about y.
    const glm::vec3 second = field->positions[2];
    EXPECT_NEAR(second.x, -10.0f, 1e-4f);
    EXPECT_NEAR(second.z, 0.0f, 1e-4f);
    EXPECT_EQ(field->GetMesh()->Vertices(), field->positions);

    // The cutter compares world offsets: standing on that blade mows only it.
    GrassFlatCutter* cutter = MakeCutter(segment->GetTransform().Position() + second, 0.5f);
    field->Cut(*cutter);
    ASSERT_EQ(field->positions.size(), 3u);
    // The nearest other blade, number 0 at (-10, 0, 5), is 5 units away, so a radius of 0.5 cannot
    // reach it.
    for (auto& p : field->positions) EXPECT_GT(glm::length(p - second), 1.0f);
}

TEST_F(GeometryFlatGrasslandTest, CutRemovesBladesWithinTheRadiusIn3DInclusive) {
    // The cutter stands over the blade at offset (0, 0, -0.5); its x neighbours are 0.25 away,
    // its z neighbour 1/3 away.
    struct Case {
        float height, radius;
        int removed;
    };
    // Radius 0.25 equals the x distance and still takes both neighbours, so 3 go. Raised by 0.3,
    // the x neighbours are sqrt(0.0625 + 0.09) = 0.39 away and fall within 0.4, while the z
    // neighbour at 0.45 stays. Raised by 1.0, even the blade directly below is beyond 0.5.
    for (auto c : {Case{1.0f, 0.5f, 0}, Case{0.0f, 0.2f, 1}, Case{0.0f, 0.25f, 3}, Case{0.0f, 0.34f, 4},
                   Case{0.3f, 0.4f, 3}}) {
        auto* field = MakeField(kFourByThree);
        ASSERT_NE(field, nullptr);
        field->Init();
        // The field sits at (2, 0, 10), so world z 9.5 is offset -0.5.
        GrassFlatCutter* cutter = MakeCutter(glm::vec3(2, c.height, 9.5f), c.radius);
        field->Cut(*cutter);
        EXPECT_EQ(field->i, 12 - c.removed) << c.height << " " << c.radius;
        EXPECT_EQ(field->positions.size(), static_cast<size_t>(12 - c.removed));
        for (auto& p : field->positions) EXPECT_GT(glm::length(glm::vec3(0, c.height, -0.5f) - p), c.radius);
        // Each case starts from an empty scene, so no field or cutter carries over. The pointers
        // above are dead after this.
        eng::SceneManager::Main().UnloadAll();
    }
}

TEST_F(GeometryFlatGrasslandTest, CutRenumbersTheSurvivorsInTheirOrder) {
    auto* field = MakeField(R"("_tlDigger": "Digger")", {0, 0, 0});
    ASSERT_NE(field, nullptr);
    // Ten blades in a row; 3 and 7 stand together far away, where the cutter is.
    for (int k = 0; k < 10; ++k) {
        // Two separate gaps make the shift grow along the row: blade 4 moves to slot 3, but blade
        // 8 moves to slot 6.
        const bool doomed = k == 3 || k == 7;
        field->positions.push_back(doomed ? glm::vec3(50, 0, 0) : glm::vec3(static_cast<float>(k), 0, 0));
        // Each list gets values derived from k, so a list compacted out of step with the others
        // shows up in the checks below.
        field->colors.emplace_back(k / 10.0f, 0, 0, 1);
        field->normals.emplace_back(0, 1, k);
        field->length.emplace_back(k, 1);
        field->indicies.push_back(k);
    }
    // Init has not run, so the count is set by hand to match the ten entries.
    field->i = 10;
    GrassFlatCutter* cutter = MakeCutter({50, 0, 0}, 0.5f);
    field->Cut(*cutter);

    const std::vector<int> survivors = {0, 1, 2, 4, 5, 6, 8, 9};
    ASSERT_EQ(field->i, 8);
    ASSERT_EQ(field->positions.size(), 8u);
    // Indices are rewritten as 0 to 7 rather than kept: an old 9 would point past the eight
    // remaining blades.
    EXPECT_EQ(field->indicies, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (size_t n = 0; n < survivors.size(); ++n) {
        const float k = static_cast<float>(survivors[n]);
        EXPECT_EQ(field->positions[n], glm::vec3(k, 0, 0));
        EXPECT_EQ(field->colors[n], glm::vec4(k / 10.0f, 0, 0, 1));
        EXPECT_EQ(field->normals[n], glm::vec3(0, 1, k));
        EXPECT_EQ(field->length[n], glm::vec2(k, 1));
    }
    auto mesh = Shown(*field);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices(), field->positions);
    EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(GeometryFlatGrasslandTest, ACutThatMowsHandsTheFilterANewPointMesh) {
    auto* field = MakeField(kFourByThree);
    ASSERT_NE(field, nullptr);
    field->Init();
    // Holding this pointer keeps the first mesh alive, so a new mesh cannot take over its address
    // and make the comparisons below misleading.
    auto before = Shown(*field);

    // Nothing in reach: nothing changed, so the mesh is not rebuilt.
    GrassFlatCutter* far = MakeCutter({100, 0, 100}, 0.5f);
    field->Cut(*far);
    auto untouched = Shown(*field);
    ASSERT_NE(untouched, nullptr);
    EXPECT_EQ(untouched, before);
    EXPECT_EQ(untouched->Vertices().size(), 12u);

    GrassFlatCutter* near = MakeCutter({2, 0, 9.5f}, 0.2f);
    field->Cut(*near);
    auto cut = Shown(*field);
    ASSERT_NE(cut, nullptr);
    EXPECT_NE(cut, untouched);
    EXPECT_EQ(cut, field->GetMesh());
    EXPECT_EQ(cut->Topology(), eng::MeshTopology::Points);
    // Radius 0.2 is short of the 0.25 to the next blade, so just one of the twelve goes.
    EXPECT_EQ(cut->Vertices().size(), 11u);
    EXPECT_EQ(cut->Indices().size(), 11u);
}

TEST_F(GeometryFlatGrasslandTest, AMeshReadAfterManyCutsShowsTheLastAndOutlivesTheField) {
    auto* field = MakeField(kFourByThree);
    ASSERT_NE(field, nullptr);
    field->Init();
    field->Cut(*MakeCutter({2, 0, 9.5f}, 0.2f));
    // A miss after a hit must not lose the hit: the mesh read afterwards still has to show 11
    // blades.
    field->Cut(*MakeCutter({100, 0, 100}, 0.5f));
    ASSERT_EQ(field->positions.size(), 11u);
    auto shown = Shown(*field);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, field->GetMesh());
    EXPECT_EQ(shown->Vertices(), field->positions);
    EXPECT_EQ(field->indi.size(), 11u);

    // Lists edited after a cut are checked again when the mesh is built.
    field->Cut(*MakeCutter({2, 0, 10.1667f}, 0.05f));
    // Offset z 0.1667 is the last row, so the cut took the blade at (0, 0, 1/6); its nearest
    // neighbour is 0.25 away, far outside the radius of 0.05.
    ASSERT_EQ(field->positions.size(), 10u);
    // The lists agreed during the cut. They are broken here, between the cut and the first read of
    // its mesh.
    field->normals.pop_back();
    {
        test::LogCapture log;
        EXPECT_TRUE(Shown(*field)->Vertices().empty());
        EXPECT_TRUE(log.Has("the blade lists disagree", eng::LogLevel::Error)) << log.All();
    }

    // Init refills the lists from scratch, which also makes up for the shortened normals.
    field->Init();
    field->Cut(*MakeCutter({2, 0, 9.5f}, 0.2f));
    // Fetched now because the object cannot be reached through the field once that is destroyed.
    auto* filter = field->GetGameObject()->GetComponent<eng::MeshFilter>();
    // This destroys the component, while the object and its filter stay. Nothing has read the mesh
    // since the last cut, so the filter has to supply it without the field.
    eng::Destroy(field);
    // Destruction is deferred, and with no frame loop running here it has to be carried out by
    // hand.
    eng::Lifecycle::Main().ProcessDestroyed();
    ASSERT_NE(filter->GetMesh(), nullptr);
    EXPECT_EQ(filter->GetMesh()->Vertices().size(), 11u);
}

TEST_F(GeometryFlatGrasslandTest, CleanLandLeavesAnEmptyMeshAndClearMeshOnlyTheLists) {
    auto* field = MakeField(kFourByThree);
    ASSERT_NE(field, nullptr);
    field->Init();
    auto shown = Shown(*field);

    field->ClearMesh();
    EXPECT_EQ(field->i, 0);
    EXPECT_TRUE(field->positions.empty() && field->colors.empty() && field->indicies.empty() &&
                field->normals.empty() && field->length.empty());
    // ClearMesh leaves the filter alone, so the old mesh stays on show although the lists are
    // empty.
    EXPECT_EQ(Shown(*field), shown);

    field->Init();
    field->CleanLand();
    EXPECT_EQ(field->i, 0);
    // After CleanLand the filter holds an empty mesh, not null, so code that reads it needs no
    // special case.
    ASSERT_NE(Shown(*field), nullptr);
    EXPECT_TRUE(Shown(*field)->Vertices().empty());
    EXPECT_TRUE(field->indi.empty());
}

TEST_F(GeometryFlatGrasslandTest, BadTemplateValuesAreLoggedWithTheObjectAndLeaveASafeField) {
    struct Case {
        const char* fields;
        const char* logged; // part of an error line
        size_t blades;
    };
    // A bad density or marker stops the laying, so those rows expect 0 blades. Bad colours do not:
    // the blades are still laid, 4 * 3 = 12.
    for (auto c : {
             Case{R"("_densityXZ": [4], "_tlDigger": "Digger")", "Grass: _densityXZ needs two counts", 0},
             Case{R"("_densityXZ": [4, -3], "_tlDigger": "Digger")", "got [4, -3]", 0},
             Case{R"("_densityXZ": "4x3", "_tlDigger": "Digger")", "GeometryFlatGrassland._densityXZ", 0},
             Case{R"("_densityXZ": [4, 3])", "Grass: the _tlDigger marker is missing", 0},
             Case{R"("_densityXZ": [4, 3], "_tlDigger": "Nope")", "Grass: the _tlDigger marker is missing",
                  0},
             Case{R"("_densityXZ": [4, 3], "_tlDigger": 7)", "GeometryFlatGrassland._tlDigger", 0},
             Case{R"("_densityXZ": [4, 3], "_tlDigger": "Digger", "AdjustedColor": [1, 0])",
                  "Grass: AdjustedColor needs 3 or 4 numbers", 12},
             Case{R"("_densityXZ": [4, 3], "_tlDigger": "Digger", "colors": [1, 0, 0])",
                  "Grass: colors needs 4 numbers per blade", 12},
         }) {
        // Opened before MakeField so that it covers both the reading of the template's fields and
        // Init.
        test::LogCapture log;
        auto* field = MakeField(c.fields);
        ASSERT_NE(field, nullptr) << c.fields;
        field->Init();
        EXPECT_TRUE(log.Has(c.logged, eng::LogLevel::Error)) << c.fields << "\n" << log.All();
        EXPECT_EQ(field->positions.size(), c.blades) << c.fields;
        EXPECT_EQ(field->i, static_cast<int>(c.blades));
        ASSERT_NE(Shown(*field), nullptr) << c.fields;
        EXPECT_EQ(Shown(*field)->Vertices().size(), c.blades);
        EXPECT_EQ(field->AdjustedColor, glm::vec4(1)) << "a bad colour stays white";
        // Mowing a broken field is harmless too.
        field->Cut(*MakeCutter({2, 0, 10}, 1.0f));
        EXPECT_TRUE(field->positions.empty());
        eng::SceneManager::Main().UnloadAll();
    }
}

TEST_F(GeometryFlatGrasslandTest, BladeListsThatDisagreeGiveAnEmptyMeshAndALogLine) {
    auto* field = MakeField(kFourByThree);
    ASSERT_NE(field, nullptr);
    field->Init();
    test::LogCapture log;

    field->colors.pop_back();
    field->RecreateMesh();
    EXPECT_TRUE(
        log.Has("@GeometryFlatGrassland->RecreateMesh Grass: the blade lists disagree", eng::LogLevel::Error))
        << log.All();
    EXPECT_TRUE(Shown(*field)->Vertices().empty());

    // The cutter is far out of reach: the field empties because its lists disagree, not because
    // anything was mown.
    field->Cut(*MakeCutter({100, 0, 0}, 0.1f));
    EXPECT_TRUE(log.Has("@GeometryFlatGrassland->Cut Grass", eng::LogLevel::Error)) << log.All();
    EXPECT_EQ(field->i, 0);

    field->Init();
    // The list lengths still agree here, so it is the value itself that has to be caught: twelve
    // blades allow 0 to 11.
    field->indicies[5] = 40;
    field->RecreateMesh();
    EXPECT_TRUE(log.Has("indicies holds 40 for 12 blades", eng::LogLevel::Error)) << log.All();
    EXPECT_TRUE(Shown(*field)->Vertices().empty());
}

TEST_F(GeometryFlatGrasslandTest, TemplatesSetTheFieldsOfAllThreeComponents) {
    // All three components sit on one object, so "." for _land resolves to the field beside the
    // cutter. The flat number lists are cut into vectors, four numbers per color and two per
    // length, while positions are given as nested triples.
    const char* text = R"({"name": "Weeder", "components": [
        {"type": "GeometryFlatGrassland", "fields": {"_densityXZ": [2, 5], "_normalFlat": [0, 1, 0],
            "sizeWidth": 0.5, "grassLimit": 10, "hitMask": 4, "AdjustedColor": [0.5, 0.5, 0.5]}},
        {"type": "GrassFlatCutter", "fields": {"radius": 0.3, "_land": "."}},
        {"type": "GeometryGrassPainter", "fields": {"toolbarInt": 2, "brushSize": 1.5,
            "positions": [[1, 2, 3]], "colors": [0.1, 0.2, 0.3, 0.4], "length": [1, 2], "indicies": [0]}}]})";
    test::LogCapture log;
    auto tpl = eng::Template::Parse(text, "Test/Weeder");
    ASSERT_NE(tpl, nullptr);
    GameObject* go = eng::Instantiate(*tpl);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << log.All();

    auto* field = go->GetComponent<GeometryFlatGrassland>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->DensityXZ(), glm::ivec2(2, 5));
    EXPECT_EQ(field->NormalFlat(), glm::vec3(0, 1, 0));
    EXPECT_EQ(field->sizeWidth, 0.5f);
    EXPECT_EQ(field->grassLimit, 10);
    EXPECT_EQ(field->hitMask, 4);
    // Not set in the template, so this is the default, as is the painter's grassLimit below.
    EXPECT_EQ(field->paintMask, 1);
    // Three numbers are accepted, and alpha is filled in as 1.
    EXPECT_EQ(field->AdjustedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    auto* cutter = go->GetComponent<GrassFlatCutter>();
    ASSERT_NE(cutter, nullptr);
    EXPECT_EQ(cutter->radius, 0.3f);
    EXPECT_EQ(cutter->GrassLand(), field);

    auto* painter = go->GetComponent<GeometryGrassPainter>();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->toolbarInt, 2);
    EXPECT_EQ(painter->brushSize, 1.5f);
    EXPECT_EQ(painter->grassLimit, 50000);
    EXPECT_EQ(painter->positions, (std::vector<glm::vec3>{{1, 2, 3}}));
    EXPECT_EQ(painter->colors, (std::vector<glm::vec4>{{0.1f, 0.2f, 0.3f, 0.4f}}));
    EXPECT_EQ(painter->length, (std::vector<glm::vec2>{{1, 2}}));
}

} // namespace
