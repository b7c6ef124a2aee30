/*
 * Checks how a skybox material becomes the colours of the sky gradient. Colours the material lacks
 * are worked out from the top colour, and a material without a top colour gives a flat sky in the
 * fallback colour passed in. The reason is then written to an optional string, which stays empty
 * when all is well.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/gl/SkyGradient.h"

namespace {

using eng::Material;
using eng::SkyGradient;

TEST(SkyGradientTest, ReadsTheSkyBoxColoursAndFillsTheMissingOnes) {
    Material full("Skybox/Test", "Skybox/Procedural");
    full.SetColor("_SkyTint", {0.2f, 0.4f, 1.0f, 1});
    full.SetColor("_HorizonColor", {0.9f, 0.9f, 1.0f, 1});
    full.SetColor("_GroundColor", {0.3f, 0.3f, 0.3f, 1});
    full.SetFloat("_Exposure", 1.5f);
    std::string problem;
    SkyGradient sky = SkyGradient::FromMaterial(&full, glm::vec3(0), &problem);
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(sky.top, glm::vec3(0.2f, 0.4f, 1.0f));
    EXPECT_EQ(sky.horizon, glm::vec3(0.9f, 0.9f, 1.0f));
    EXPECT_EQ(sky.ground, glm::vec3(0.3f));
    EXPECT_FLOAT_EQ(sky.exposure, 1.5f);

    Material tintOnly("Skybox/Tint", "Skybox/Procedural");
    tintOnly.SetColor("_SkyTint", {0.4f, 0.6f, 0.8f, 1});
    tintOnly.SetFloat("_Exposure", -2.0f); // nonsense: ignored
    sky = SkyGradient::FromMaterial(&tintOnly, glm::vec3(0));
    // Ground is half the tint, 0.4 to 0.2 in red, and the horizon lies midway between the two, at
    // 0.3.
    EXPECT_EQ(sky.ground, glm::vec3(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(sky.horizon, (sky.top + sky.ground) * 0.5f);
    EXPECT_FLOAT_EQ(sky.exposure, 1.0f);
}

TEST(SkyGradientTest, GradientSkyBoxesNameTheTopColourAndTheExponent) {
    Material gradient("Skybox/Gradient", "Skybox/Gradient");
    gradient.SetColor("_TopColor", {0.3f, 0.58f, 0.95f, 1});
    gradient.SetColor("_HorizonColor", {0.8f, 0.92f, 1.0f, 1});
    gradient.SetFloat("_Exponent", 1.4f);
    std::string problem;
    const SkyGradient sky = SkyGradient::FromMaterial(&gradient, glm::vec3(0), &problem);
    // _TopColor does the work of _SkyTint here, so the missing tint is no problem.
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(sky.top, glm::vec3(0.3f, 0.58f, 0.95f));
    EXPECT_FLOAT_EQ(sky.exponent, 1.4f);
}

TEST(SkyGradientTest, WithoutASkyTintTheSkyIsFlatAndTheProblemNamesTheMaterial) {
    Material wrong("Skybox/Broken", "Skybox/Procedural");
    wrong.SetColor("_Color", {1, 0, 0, 1});
    std::string problem;
    const SkyGradient sky = SkyGradient::FromMaterial(&wrong, glm::vec3(0.5f), &problem);
    // The text has to name both the material and the property it lacks, so that the log leads to
    // the right asset.
    EXPECT_NE(problem.find("Skybox/Broken"), std::string::npos);
    EXPECT_NE(problem.find("_SkyTint"), std::string::npos);
    EXPECT_EQ(sky.top, glm::vec3(0.5f));
    EXPECT_EQ(sky.ground, glm::vec3(0.5f));
    // No material at all is allowed too and gives the fallback, here without a string to report
    // to.
    EXPECT_EQ(SkyGradient::FromMaterial(nullptr, glm::vec3(0.1f)).horizon, glm::vec3(0.1f));
}

} // namespace
