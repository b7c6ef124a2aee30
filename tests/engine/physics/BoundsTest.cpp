/*
 * Checks the box arithmetic: size is the full edge length, so extents are half of it and the
 * corners are centre plus or minus extents.
 */
#include <gtest/gtest.h>

#include "engine/physics/Bounds.h"

namespace {

TEST(BoundsTest, CornersExtentsAndContainment) {
    const eng::Bounds b{glm::vec3(1, 2, 3), glm::vec3(2, 4, 6)};
    EXPECT_EQ(b.Extents(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b.Min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(b.Max(), glm::vec3(2, 4, 6));
    EXPECT_TRUE(b.Contains(glm::vec3(1, 2, 3)));
    EXPECT_TRUE(b.Contains(glm::vec3(2, 4, 6))); // faces count
    EXPECT_FALSE(b.Contains(glm::vec3(2.01f, 2, 3)));
    EXPECT_FALSE(b.Contains(glm::vec3(1, -0.01f, 3)));
    // Spans x 2 to 3, sharing only the face at x = 2.
    EXPECT_TRUE(b.Intersects(eng::Bounds{glm::vec3(2.5f, 2, 3), glm::vec3(1, 1, 1)}));
    EXPECT_FALSE(b.Intersects(eng::Bounds{glm::vec3(3.6f, 2, 3), glm::vec3(1, 1, 1)}));
}

} // namespace
