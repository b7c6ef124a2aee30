#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/ViewFrustum.h"

namespace {

using eng::ViewFrustum;

TEST(ViewFrustumTest, SpheresOutsideTheViewBeyondTheFogOrTooSmallAreLeftOut) {
    // GL camera at the origin looking down -z, 60 degrees, square.
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 1000.0f);
    ViewFrustum f = ViewFrustum::FromMatrix(proj, glm::vec3(0.0f), 150.0f);
    struct Case {
        glm::vec3 center;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, -10}, 1.0f, true},     // straight ahead
        {{0, 0, 10}, 1.0f, false},     // behind
        {{0, 0, 0.5f}, 1.0f, true},    // around the eye
        {{-20, 0, -10}, 1.0f, false},  // far left
        {{-6.3f, 0, -10}, 1.0f, true}, // just over the left edge, reaching in
        {{0, 0, -160}, 5.0f, false},   // lost in the fog
        {{0, 0, -152}, 5.0f, true},    // its near side is still in
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.SeesSphere(c.center, c.radius), c.seen) << c.center.x << " " << c.center.z;

    // 1 / tan(30 degrees) and a 600-pixel viewport: at 100 away, 0.2 across is about 2 pixels.
    f.SetMinimumPixels(3.0f, proj[1][1], 600.0f);
    EXPECT_FALSE(f.SeesSphere({0, 0, -100}, 0.1f));
    EXPECT_TRUE(f.SeesSphere({0, 0, -100}, 0.5f));
    EXPECT_TRUE(f.SeesSphere({0, 0, -0.1f}, 0.5f)) << "the eye inside a sphere always sees it";
}

} // namespace
