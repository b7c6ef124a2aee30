/*
 * Checks how a renderer chooses the material it draws with. Its slots start with materials shared
 * among the instances of a template, and GetMaterial makes a private copy for the first slot when
 * it is first called. DrawMaterial then returns that copy, and the shared material for slots
 * without one. Setting a new shared material throws the copy away. The fixture loads one template
 * per test, and the tests instantiate it as often as they need.
 */
#include <gtest/gtest.h>

#include "engine/core/Dispatcher.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace {

using eng::Material;
using eng::MeshRenderer;

struct MeshRendererTest : ::testing::Test {
    std::shared_ptr<eng::Template> road;
    void SetUp() override {
        eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine/render");
        eng::RegisterRenderComponents();
        road = eng::Template::Load("Prefabs/Road");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so NewRoad can dereference
        // the template without a check.
        ASSERT_NE(road, nullptr);
    }
    void TearDown() override {
        eng::SceneManager::Main().UnloadAll();
        eng::Dispatcher::Main().Clear();
    }
    // The scene keeps the instance, so the returned pointer is good until TearDown unloads it.
    MeshRenderer* NewRoad() { return eng::Instantiate(*road)->GetComponent<MeshRenderer>(); }
};

TEST_F(MeshRendererTest, RenderersOfOneTemplateShareTheirMaterials) {
    MeshRenderer* a = NewRoad();
    MeshRenderer* b = NewRoad();
    ASSERT_EQ(a->SharedMaterials().size(), 2u);
    EXPECT_EQ(a->SharedMaterial()->Path(), "Material/test/paodao");
    EXPECT_EQ(a->SharedMaterials()[1]->Path(), "Material/test/paodao_red");
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    // No copy has been asked for yet, so drawing uses the shared pointer itself.
    EXPECT_EQ(a->DrawMaterial(0), a->SharedMaterial());
}

TEST_F(MeshRendererTest, ARecolouredCopyTouchesNeitherTheSharedMaterialNorOtherRenderers) {
    MeshRenderer* a = NewRoad();
    MeshRenderer* b = NewRoad();
    // Load gives a separate object here, so the colours come from a material that no renderer
    // uses.
    const auto theme = eng::ResourceLoader<Material>::Load("Material/test/paodao_red");
    // This call makes the copy. The renderer keeps ownership, and the pointer matches what
    // DrawMaterial returns for slot 0 below.
    Material* own = a->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a->GetMaterial(), own); // made once
    own->CopyPropertiesFromMaterial(*theme);
    EXPECT_EQ(own->Shader(), "Lit");
    EXPECT_EQ(own->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(a->DrawMaterial(0).get(), own);
    EXPECT_EQ(a->DrawMaterial(1), a->SharedMaterials()[1]); // other slots stay shared
    const glm::vec4 green(0.2f, 0.8f, 0.2f, 1.0f);
    EXPECT_EQ(a->SharedMaterial()->GetColor("_Color"), green);
    // Read before b asks for its own material, so this still looks at the shared one. The next
    // line makes b's copy.
    EXPECT_EQ(b->DrawMaterial(0)->GetColor("_Color"), green);
    EXPECT_EQ(b->GetMaterial()->GetColor("_Color"), green); // b's own copy starts from the shared one
}

TEST_F(MeshRendererTest, ReplacingTheSharedMaterialDropsTheCopy) {
    MeshRenderer* a = NewRoad();
    // Writing through GetMaterial makes sure there is a copy to drop.
    a->GetMaterial()->SetFloat("_Glossiness", 1.0f);
    auto sea = std::make_shared<Material>("Material/test/sea", "Lit");
    a->SetSharedMaterial(sea);
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(a->DrawMaterial(0), sea);
    // Only the first slot is replaced, and the second one from the template stays.
    EXPECT_EQ(a->SharedMaterials().size(), 2u);
    // The old copy is gone, so this makes a new one from sea. The write lands in that copy, and
    // sea still has no such property.
    a->GetMaterial()->SetFloat("_Glossiness", 0.7f);
    EXPECT_FALSE(sea->HasProperty("_Glossiness"));
}

TEST_F(MeshRendererTest, WithoutMaterialsThereIsNoCopyToMake) {
    auto* renderer = eng::GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    // With no shared material to start from, the result is null and no empty material is made up.
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->DrawMaterial(0), nullptr);
    // Setting a shared material on a renderer without slots gives it a first one, and from then on
    // a copy can be made.
    renderer->SetSharedMaterial(std::make_shared<Material>("Material/x", "Unlit"));
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->GetMaterial()->Shader(), "Unlit");
}

} // namespace
