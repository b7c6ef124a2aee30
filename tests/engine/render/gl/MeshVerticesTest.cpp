/*
 * Checks how a mesh is turned into the vertex lists the GPU gets. Triangles are unrolled to one
 * vertex per index, so that each face can carry a flat normal of its own, while point meshes give
 * one entry per index with the blade's size taken from uv. Both calls fill a vector the caller
 * passes in.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/gl/MeshVertices.h"

namespace {

using eng::GpuPoint;
using eng::GpuVertex;
using eng::Mesh;
using eng::MeshVertices;

TEST(MeshVerticesTest, TrianglesGetOutwardFlatFaceNormals) {
    // All three shapes are centred on the origin, so a face's centre also gives the outward
    // direction. For the box's face at x = 1 the normal (1, 0, 0) gives a dot product of 1; turned
    // inwards it would be -1.
    for (const auto& mesh : {Mesh::Box({2, 2, 2}), Mesh::Sphere({2, 2, 2}, 8), Mesh::Cylinder({1, 2, 1}, 6)}) {
        std::vector<GpuVertex> out;
        MeshVertices::FlatTriangles(*mesh, out);
        ASSERT_EQ(out.size(), mesh->Indices().size());
        for (size_t i = 0; i + 2 < out.size(); i += 3) {
            // One normal per face, pointing away from the centre.
            EXPECT_EQ(out[i].normal, out[i + 1].normal);
            EXPECT_EQ(out[i].normal, out[i + 2].normal);
            const glm::vec3 centre = (out[i].position + out[i + 1].position + out[i + 2].position) / 3.0f;
            EXPECT_GT(glm::dot(out[i].normal, centre), 0.0f) << "face " << i / 3;
            EXPECT_NEAR(glm::length(out[i].normal), 1.0f, 1e-5f);
        }
    }
}

TEST(MeshVerticesTest, WindingDecidesWhenTheMeshHasNoNormalsAndColoursCarryOver) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    mesh.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    mesh.SetIndices({0, 1, 2});
    std::vector<GpuVertex> out;
    MeshVertices::FlatTriangles(mesh, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].normal, glm::vec3(0, 1, 0)); // (0,0,1) x (1,0,0)
    EXPECT_EQ(out[1].color, glm::vec4(0, 1, 0, 1));
}

TEST(MeshVerticesTest, PointsCarryColourNormalAndBladeSize) {
    Mesh grass;
    grass.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    grass.SetNormals({{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}});
    grass.SetColors({{0, 1, 0, 1}, {0, 0.5f, 0, 1}, {0, 0.2f, 0, 1}});
    grass.SetUv({{0.1f, 0.5f}, {0.2f, 0.6f}, {0.3f, 0.7f}});
    grass.SetIndices({0, 2}, eng::MeshTopology::Points); // a mown blade drops out
    std::vector<GpuPoint> out;
    MeshVertices::Points(grass, out);
    ASSERT_EQ(out.size(), 2u);
    // The second entry comes from vertex 2, since the indices decide what is taken and not the
    // position in the vertex list.
    EXPECT_EQ(out[1].position, glm::vec3(2, 0, 0));
    EXPECT_EQ(out[1].normal, glm::vec3(-1, 0, 0));
    EXPECT_EQ(out[1].color, glm::vec4(0, 0.2f, 0, 1));
    EXPECT_EQ(out[1].size, glm::vec2(0.3f, 0.7f));

    Mesh bare; // no channels but positions: upright white 1 × 1 blades
    bare.SetVertices({{0, 0, 0}});
    bare.SetIndices({0}, eng::MeshTopology::Points);
    // Uses the vector that still holds two points; the size of 1 below shows that old contents are
    // replaced.
    MeshVertices::Points(bare, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(out[0].color, glm::vec4(1));
    EXPECT_EQ(out[0].size, glm::vec2(1));
}

} // namespace
