/*
 * Checks how a material is read from its JSON text and how far a change to one material reaches.
 * The fixture points the resource roots at the test data, and one test moves them to a temporary
 * directory so that it can rewrite a file between loads. Loading gives a new object per call,
 * while Shared hands out one object per path as long as it is held. The last test goes through
 * unreadable and partly readable files and expects warnings that give the path and the reason.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Material;

struct MaterialTest : ::testing::Test {
    // The roots are shared by the whole process, so they are set again before each test. Without
    // this, the temporary root chosen by one test would still be in force for the next.
    void SetUp() override { eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine/render"); }
};

TEST_F(MaterialTest, LoadsShaderAndEveryKindOfProperty) {
    auto m = eng::ResourceLoader<Material>::Load("Material/test/paodao");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Path(), "Material/test/paodao");
    EXPECT_EQ(m->Shader(), "Lit");
    EXPECT_EQ(m->GetColor("_Color"), glm::vec4(0.2f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(m->GetTexture("_MainTex"), "Textures/grass");
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
    // Absent or of another kind: neutral values, never a throw.
    EXPECT_FALSE(m->HasProperty("_EmissionColor"));
    EXPECT_EQ(m->GetColor("_EmissionColor"), glm::vec4(0.0f));
    EXPECT_EQ(m->GetFloat("_MainTex"), 0.0f);
    // A three-number colour is opaque.
    EXPECT_EQ(eng::ResourceLoader<Material>::Load("Material/test/paodao_red")->GetColor("_Color"),
              glm::vec4(1, 0, 0, 1));
}

TEST_F(MaterialTest, CopyingPropertiesKeepsTheShaderAndTheOwnExtras) {
    auto road = eng::ResourceLoader<Material>::Load("Material/test/paodao");
    auto red = eng::ResourceLoader<Material>::Load("Material/test/paodao_red");
    // This value is set before the copy and expected to be 0.5 after it. Copying therefore writes
    // the source's properties over the target and does not empty the target first.
    road->SetFloat("_Cutoff", 0.5f);
    road->CopyPropertiesFromMaterial(*red);
    EXPECT_EQ(road->Shader(), "Lit");
    EXPECT_EQ(road->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(road->GetTexture("_MainTex"), "Textures/red");
    EXPECT_FLOAT_EQ(road->GetFloat("_Glossiness"), 0.2f);
    EXPECT_FLOAT_EQ(road->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(red->GetColor("_Color"), glm::vec4(1, 0, 0, 1)); // the source is untouched
}

TEST_F(MaterialTest, ACloneIsIndependentOfItsOriginal) {
    auto original = eng::ResourceLoader<Material>::Load("Material/test/paodao");
    auto copy = original->Clone();
    // A colour and a texture are both overwritten, so a clone that shared either kind of value
    // with its original would fail below.
    copy->SetColor("_Color", glm::vec4(0, 0, 1, 1));
    copy->SetTexture("_MainTex", "Textures/sea");
    EXPECT_EQ(original->GetColor("_Color"), glm::vec4(0.2f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(original->GetTexture("_MainTex"), "Textures/grass");
    EXPECT_EQ(copy->Shader(), original->Shader());
}

TEST_F(MaterialTest, SharedGivesOneInstancePerPathWhileItIsHeld) {
    auto a = Material::Shared("Material/test/paodao");
    // The first pointer is still held in a when this request is made, and that is the condition
    // for getting the same instance back.
    auto b = Material::Shared("Material/test/paodao");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Material::Shared("Material/test/paodao_red"));
}

TEST_F(MaterialTest, EachLoadIsAFreshMaterialOfTheFilesCurrentText) {
    test::TempDir dir;
    // The file is written under the same relative path and extension that the loader adds to
    // "Material/m", so the load finds it once the root has moved here.
    dir.Write("Material/m.json", R"({"shader": "Lit", "properties": {"_Glossiness": 0.25}})");
    eng::Resources::SetRoots(dir.Path());
    auto a = eng::ResourceLoader<Material>::Load("Material/m");
    auto b = eng::ResourceLoader<Material>::Load("Material/m");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both objects are alive here, so different addresses really mean two materials and not one
    // address used twice.
    EXPECT_NE(a, b);
    a->SetFloat("_Glossiness", 1.0f);
    EXPECT_FLOAT_EQ(b->GetFloat("_Glossiness"), 0.25f);
    // A third load after a was changed to 1.0 still gives 0.25, so an edit to a loaded material
    // does not leak into later loads.
    EXPECT_FLOAT_EQ(eng::ResourceLoader<Material>::Load("Material/m")->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(eng::ResourceLoader<Material>::Load("Material/m")->Path(), "Material/m");

    // The path and the roots stay the same and only the text changes. A loader that kept the
    // parsed file by path would still answer "Lit" below.
    dir.Write("Material/m.json", R"({"shader": "Unlit"})");
    auto edited = eng::ResourceLoader<Material>::Load("Material/m");
    EXPECT_EQ(edited->Shader(), "Unlit");
    // The new text has no "properties" object at all. That is accepted, and nothing is carried
    // over from the earlier text.
    EXPECT_FALSE(edited->HasProperty("_Glossiness"));
}

TEST_F(MaterialTest, BadFilesAreReportedByNameWithASafeResult) {
    // A row says whether a material comes back at all and which words the warning must hold. The
    // "broken" row is the one that still loads, and its fragment includes the quotes around the
    // property name.
    struct Case {
        const char* path;
        bool loads;
        const char* said;
    };
    for (const Case& c : {Case{"Material/test/missing", false, "no such file"},
                          Case{"Material/test/truncated", false, "not valid JSON"},
                          Case{"Material/test/list", false, "expected a JSON object"},
                          Case{"Material/test/broken", true, "\"_Color\""}}) {
        // The capture is made anew for each row, so a warning from an earlier file cannot satisfy
        // a later row.
        test::LogCapture log;
        auto m = eng::ResourceLoader<Material>::Load(c.path);
        EXPECT_EQ(m != nullptr, c.loads) << c.path;
        // The path and the reason are looked up separately, so they may stand in one warning or in
        // two.
        EXPECT_TRUE(log.Has(std::string(c.path), eng::LogLevel::Warning)) << log.All();
        EXPECT_TRUE(log.Has(c.said, eng::LogLevel::Warning)) << log.All();
    }
    // What was good in a broken file survives; the bad shader falls back. Its problems are
    // told at every load.
    test::LogCapture again;
    // The loop's last row has already loaded this path, so this is a repeat load. The warning must
    // turn up again in the new capture.
    auto broken = eng::ResourceLoader<Material>::Load("Material/test/broken");
    EXPECT_TRUE(again.Has("\"_Color\"", eng::LogLevel::Warning)) << again.All();
    EXPECT_EQ(broken->Shader(), "Standard");
    EXPECT_FALSE(broken->HasProperty("_Color"));
    EXPECT_FLOAT_EQ(broken->GetFloat("_Glossiness"), 0.5f);
}

} // namespace
