/*
 * Checks where a mesh filter gets its mesh: from a primitive named in a template, from a mesh or
 * primitive set by code, or from a builder that waits for the first read. The latest setter
 * replaces what came before it, and GetMesh is the point at which postponed work is done. Equal
 * primitives share one mesh, and a primitive may also be drawn as a unit mesh with a scale, which
 * saves building the sized one. Objects made by the tests live in the scene until the fixture
 * unloads it.
 */
#include <gtest/gtest.h>

#include "engine/core/Dispatcher.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/LogCapture.h"

namespace {

struct MeshFilterTest : ::testing::Test {
    void SetUp() override {
        eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine/render");
        // Done before any test body, because templates that hold render components are loaded and
        // instantiated there.
        eng::RegisterRenderComponents();
    }
    void TearDown() override {
        // Scenes are unloaded first, so that work queued on the dispatcher by the unloading is
        // dropped by the Clear as well.
        eng::SceneManager::Main().UnloadAll();
        eng::Dispatcher::Main().Clear();
    }
};

TEST_F(MeshFilterTest, ATemplateNamesItsPrimitiveAndAnUnknownOneBecomesABox) {
    // Capturing starts before the template is loaded, so the warning is caught whether it comes
    // from loading, instantiating or the first GetMesh.
    test::LogCapture log;
    auto road = eng::Template::Load("Prefabs/Road");
    ASSERT_NE(road, nullptr);
    eng::GameObject* copy = eng::Instantiate(*road);
    auto& mesh = copy->GetComponent<eng::MeshFilter>()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "wedge");
    EXPECT_EQ(mesh->BoundsSize(), glm::vec3(2, 1, 4));
    // The child asks for "torus", which is not a known primitive. It gets a box, and the warning
    // names the object by its path in the template, "Road/Odd".
    auto& odd = copy->Find("Odd")->GetComponent<eng::MeshFilter>()->GetMesh();
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Name(), "box");
    EXPECT_TRUE(log.Has("Road/Odd", eng::LogLevel::Warning)) << log.All();
    EXPECT_TRUE(log.Has("torus", eng::LogLevel::Warning));
}

TEST_F(MeshFilterTest, AMeshSetByCodeIsKept) {
    auto* filter = eng::GameObject::Create("Grass")->AddComponent<eng::MeshFilter>();
    // A new filter has nothing to give, and reading it yields null instead of a default shape.
    EXPECT_EQ(filter->GetMesh(), nullptr);
    auto points = std::make_shared<eng::Mesh>();
    filter->SetMesh(points);
    EXPECT_EQ(filter->GetMesh(), points);
    // A later primitive wins over a mesh set by code. The mesh is kept only until the next setter.
    filter->SetPrimitive("cylinder", glm::vec3(1, 2, 1), 6);
    EXPECT_EQ(filter->GetMesh()->Name(), "cylinder");
}

TEST_F(MeshFilterTest, ABuilderRunsOnceAtTheNextReadAndASetMeshReplacesIt) {
    auto* filter = eng::GameObject::Create("Grass")->AddComponent<eng::MeshFilter>();
    int builds = 0;
    auto built = std::make_shared<eng::Mesh>();
    // The lambda counts its runs and returns the same mesh. It captures locals by reference while
    // the filter lives on until TearDown, so a builder must not be left to run after the test body
    // ends.
    filter->SetMeshBuilder([&] { return ++builds, built; });
    // Set before anything was read, this replaces the first builder. The count below is therefore
    // 1 and not 2.
    filter->SetMeshBuilder([&] { return ++builds, built; });
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(filter->GetMesh(), built);
    // The second read returns the stored result, so the count stays at 1.
    EXPECT_EQ(filter->GetMesh(), built);
    EXPECT_EQ(builds, 1);

    filter->SetMeshBuilder([&] { return ++builds, built; });
    auto set = std::make_shared<eng::Mesh>();
    // The builder set just above is still waiting here. SetMesh discards it, so the read that
    // follows must not raise the count.
    filter->SetMesh(set);
    EXPECT_EQ(filter->GetMesh(), set);
    filter->SetMeshBuilder([&] { return ++builds, built; });
    filter->SetPrimitive("box", glm::vec3(1));
    EXPECT_EQ(filter->GetMesh()->Name(), "box");
    EXPECT_EQ(builds, 1) << "a replaced builder never runs";
}

TEST_F(MeshFilterTest, EqualPrimitivesShareOneMeshAndAUnitMeshScaledToTheirSize) {
    auto* a = eng::GameObject::Create("A")->AddComponent<eng::MeshFilter>();
    auto* b = eng::GameObject::Create("B")->AddComponent<eng::MeshFilter>();
    a->SetPrimitive("sphere", glm::vec3(2, 3, 2), 8);
    b->SetPrimitive("sphere", glm::vec3(2, 3, 2), 8);
    // Name, size and the third argument are all equal, so both filters hold the same pointer. The
    // next step changes only the x size, from 2 to 4, and that is enough to part them.
    EXPECT_EQ(a->GetMesh(), b->GetMesh());
    b->SetPrimitive("sphere", glm::vec3(4, 3, 2), 8);
    EXPECT_NE(a->GetMesh(), b->GetMesh());
    ASSERT_NE(a->UnitMesh(), nullptr);
    EXPECT_EQ(a->UnitMesh(), b->UnitMesh());
    // For a primitive with no flat side the scale is simply the requested size, since the unit
    // mesh measures 1 along each axis.
    EXPECT_EQ(b->UnitScale(), glm::vec3(4, 3, 2));
    // The unit mesh scaled is the sized one, vertex for vertex.
    const auto& sized = b->GetMesh()->Vertices();
    const auto& unit = b->UnitMesh()->Vertices();
    ASSERT_EQ(sized.size(), unit.size());
    // This relies on both meshes listing their vertices in the same order. A unit vertex at x 0.5
    // lands at 0.5 * 4 = 2, half of the sized mesh's width. The tolerance allows for float
    // rounding.
    for (size_t i = 0; i < sized.size(); ++i) EXPECT_LT(glm::length(sized[i] - unit[i] * b->UnitScale()), 1e-5f);

    // A size nobody asks for is drawn from the unit mesh and never built.
    const size_t alive = eng::MeshFilter::SharedPrimitiveCount();
    auto* c = eng::GameObject::Create("C")->AddComponent<eng::MeshFilter>();
    c->SetPrimitive("sphere", glm::vec3(5, 3, 2), 8);
    EXPECT_EQ(eng::MeshFilter::SharedPrimitiveCount(), alive);
    EXPECT_EQ(c->GetMesh()->BoundsSize(), glm::vec3(5, 3, 2));
    // Naming the primitive cost nothing. Asking for the sized mesh in the line above built it and
    // raised the count by one.
    EXPECT_EQ(eng::MeshFilter::SharedPrimitiveCount(), alive + 1);

    b->SetPrimitive("plane", glm::vec3(10, 0, 4));
    // The size (10, 0, 4) becomes the scale (10, 1, 4). A plane's vertices have y 0, so the factor
    // 1 moves nothing, while a factor 0 would give a matrix with no inverse.
    EXPECT_EQ(b->UnitScale(), glm::vec3(10, 1, 4)) << "a plane has no height to scale";
    b->SetPrimitive("box", glm::vec3(1, 0, 1));
    // A null unit mesh means there is no scaled form to use, and the mesh from GetMesh has to be
    // drawn instead.
    EXPECT_EQ(b->UnitMesh(), nullptr) << "a flat box is drawn as built";
    b->SetMesh(std::make_shared<eng::Mesh>());
    EXPECT_EQ(b->UnitMesh(), nullptr);
}

} // namespace
