/*
 * Checks that one shader body serves both desktop GL and GLES 3. ForTarget puts the header for the
 * target in front and replaces one that is already there, and the shaders of the library are
 * searched for words that would tie them to one of the two.
 */
#include <gtest/gtest.h>

#include "engine/render/gl/ShaderLibrary.h"
#include "engine/render/gl/ShaderSource.h"

namespace {

using eng::GlslTarget;
using eng::ShaderSource;

TEST(ShaderSourceTest, OnlyTheHeaderDiffersBetweenTargets) {
    const std::string body = "in vec3 vNormal;\nvoid main() {}\n";
    const std::string gl = ShaderSource::ForTarget(body, GlslTarget::Gl33);
    const std::string es = ShaderSource::ForTarget(body, GlslTarget::Gles3);
    EXPECT_EQ(gl, "#version 330 core\n" + body);
    EXPECT_TRUE(es.starts_with("#version 300 es\nprecision highp float;\n"));
    EXPECT_TRUE(es.ends_with(body));

    // Swapping back and forth gives the same text, never two headers.
    EXPECT_EQ(ShaderSource::ForTarget(es, GlslTarget::Gl33), gl);
    // Asking twice for the same target changes nothing.
    EXPECT_EQ(ShaderSource::ForTarget(ShaderSource::ForTarget(gl, GlslTarget::Gles3), GlslTarget::Gles3), es);
    // A header is also found behind blank lines and spaces, and with a version that is neither
    // target's.
    EXPECT_EQ(ShaderSource::ForTarget("\n  #version 410\n" + body, GlslTarget::Gl33), gl);
}

TEST(ShaderSourceTest, OurShadersStayInsideTheSharedSubset) {
    // Things that compile on desktop GL but not on GLES 3 (or the other way round).
    const std::string_view sources[] = {
        eng::shaders::kLitVertex,    eng::shaders::kLitFragment,      eng::shaders::kBladeVertex,
        eng::shaders::kSkyVertex,    eng::shaders::kSkyFragment,      eng::shaders::kShadowVertex,
        eng::shaders::kShadowFragment, eng::shaders::kParticleVertex, eng::shaders::kParticleFragment,
        eng::shaders::kWaterVertex,  eng::shaders::kWaterFragment,
    };
    // The library's sources carry no #version because ForTarget adds it. The space after
    // "attribute" and "varying" limits the search to the keyword.
    for (std::string_view s : sources) {
        EXPECT_EQ(s.find("#version"), std::string_view::npos);
        EXPECT_EQ(s.find("gl_FragColor"), std::string_view::npos);
        EXPECT_EQ(s.find("texture2D"), std::string_view::npos);
        EXPECT_EQ(s.find("attribute "), std::string_view::npos);
        EXPECT_EQ(s.find("varying "), std::string_view::npos);
        EXPECT_EQ(s.find("geometry"), std::string_view::npos);
    }
}

} // namespace
