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
        eng::RegisterRenderComponents();
    }
    void TearDown() override {
        eng::SceneManager::Main().UnloadAll();
        eng::Dispatcher::Main().Clear();
    }
};

TEST_F(MeshFilterTest, ATemplateNamesItsPrimitiveAndAnUnknownOneBecomesABox) {
    test::LogCapture log;
    auto road = eng::Template::Load("Prefabs/Road");
    ASSERT_NE(road, nullptr);
    eng::GameObject* copy = eng::Instantiate(*road);
    auto& mesh = copy->GetComponent<eng::MeshFilter>()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "wedge");
    EXPECT_EQ(mesh->BoundsSize(), glm::vec3(2, 1, 4));
    auto& odd = copy->Find("Odd")->GetComponent<eng::MeshFilter>()->GetMesh();
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Name(), "box");
    EXPECT_TRUE(log.Has("Road/Odd", eng::LogLevel::Warning)) << log.All();
    EXPECT_TRUE(log.Has("torus", eng::LogLevel::Warning));
}

TEST_F(MeshFilterTest, AMeshSetByCodeIsKept) {
    auto* filter = eng::GameObject::Create("Grass")->AddComponent<eng::MeshFilter>();
    EXPECT_EQ(filter->GetMesh(), nullptr);
    auto points = std::make_shared<eng::Mesh>();
    filter->SetMesh(points);
    EXPECT_EQ(filter->GetMesh(), points);
    filter->SetPrimitive("cylinder", glm::vec3(1, 2, 1), 6);
    EXPECT_EQ(filter->GetMesh()->Name(), "cylinder");
}

} // namespace
