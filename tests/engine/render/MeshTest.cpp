/*
 * Checks the geometry of the built-in primitives and the rules a hand-built mesh must follow. One
 * test runs the shapes through the same checks of size, centre, normals and triangle winding, and
 * another covers the fallback for an unknown name. The rest fill a mesh channel by channel:
 * vertices go first, because the other channels and the indices are checked against their number.
 * Data that does not fit is left out with a warning that names the mesh.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Mesh;
using eng::MeshTopology;

// One shape to check, with the bounds it should have. The closed flag tells whether it encloses a
// volume, which decides how the direction of its faces can be tested.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;
    bool closed;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " axis " << i;
}

TEST(MeshTest, PrimitivesFillTheirSizeAroundTheOriginWithOutwardFaces) {
    // The three sides differ, so a shape that mixed up two axes would show the wrong bounds.
    const glm::vec3 size(2.0f, 1.0f, 4.0f);
    const std::vector<PrimitiveCase> cases{
        {"box", [&] { return Mesh::Box(size); }, size, true},
        {"cylinder", [&] { return Mesh::Cylinder(size, 16); }, size, true},
        {"sphere", [&] { return Mesh::Sphere(size, 16); }, size, true},
        {"wedge", [&] { return Mesh::Wedge(size); }, size, true},
        {"plane", [&] { return Mesh::Plane(size); }, glm::vec3(2.0f, 0.0f, 4.0f), false},
    };
    for (auto& c : cases) {
        // Puts the shape's name into the failure messages of the checks in this round.
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        ASSERT_FALSE(mesh->Vertices().empty());
        ExpectNear(mesh->BoundsSize(), c.size, "size");
        ExpectNear(mesh->BoundsCenter(), glm::vec3(0.0f), "centre");
        EXPECT_EQ(mesh->Topology(), MeshTopology::Triangles);
        ASSERT_EQ(mesh->Indices().size() % 3, 0u);
        EXPECT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size());
        for (auto& n : mesh->Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        auto& v = mesh->Vertices();
        auto& idx = mesh->Indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            // Checked before the indices are used, because the next line reads the vertex list
            // without bounds checks.
            ASSERT_LT(std::max({idx[i], idx[i + 1], idx[i + 2]}), v.size());
            const glm::vec3 a = v[idx[i]], b = v[idx[i + 1]], d = v[idx[i + 2]];
            // The cross product of two edges is perpendicular to the triangle and points to the
            // side from which the corners run counterclockwise. With a at the origin, b at (0, 0,
            // 1) and d at (1, 0, 0) it is (0, 1, 0), which is up.
            const glm::vec3 face = glm::cross(b - a, d - a);
            // Where two corners coincide the cross product is zero, and normalising it would
            // divide by zero.
            if (glm::length(face) < 1e-6f) continue; // the sphere's poles
            // Convex: no vertex lies in front of any face.
            const glm::vec3 n = glm::normalize(face);
            // The dot product is the signed distance of a vertex from the face's plane. For the
            // top of the box, at y 0.5, a bottom vertex gives -1, and a face wound the wrong way
            // would give +1 and fail. The flat plane has no inside, so its triangles just have to
            // point up.
            if (c.closed)
                for (auto& other : v) ASSERT_LE(glm::dot(n, other - a), 1e-4f) << "triangle " << i / 3 << " faces inward";
            else
                EXPECT_GT(n.y, 0.0f);
            // Vertex normals agree with the winding.
            EXPECT_GT(glm::dot(face, mesh->Normals()[idx[i]]), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshTest, PrimitiveByNameFallsBackToAUnitBoxWithAWarning) {
    test::LogCapture log;
    EXPECT_EQ(Mesh::Primitive("sphere", glm::vec3(3.0f), 8, "here")->Name(), "sphere");
    // A known name must pass silently, so the warnings found at the end come from the fallback.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);
    auto fallback = Mesh::Primitive("torus", glm::vec3(3.0f), 8, "Prefabs/Road");
    EXPECT_EQ(fallback->Name(), "box");
    // The requested size of 3 is dropped together with the unknown name, and the box measures 1 on
    // each side.
    ExpectNear(fallback->BoundsSize(), glm::vec3(1.0f), "fallback");
    EXPECT_TRUE(log.Has("Prefabs/Road", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("torus", eng::LogLevel::Warning));
}

TEST(MeshTest, APointMeshBuiltAtRunTimeKeepsItsChannelsAndBounds) {
    Mesh grass;
    grass.SetVertices({{0, 0, 0}, {1, 0, 2}, {-1, 0.5f, 3}});
    grass.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    grass.SetColors({glm::vec4(0, 1, 0, 1), glm::vec4(0, 0.9f, 0, 1), glm::vec4(0, 0.8f, 0, 1)});
    grass.SetUv({{0.1f, 0.5f}, {0.1f, 0.6f}, {0.1f, 0.7f}});
    // Points have no grouping rule as lines and triangles do, so any number of valid indices fits.
    grass.SetIndices({0, 1, 2}, MeshTopology::Points);
    EXPECT_EQ(grass.Topology(), MeshTopology::Points);
    EXPECT_EQ(grass.Indices().size(), 3u);
    EXPECT_EQ(grass.Colors()[2], glm::vec4(0, 0.8f, 0, 1));
    // The bounds are taken per axis and need not be a vertex: x -1 comes from the third point, y 0
    // and z 0 from the first.
    EXPECT_EQ(grass.BoundsMin(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(grass.BoundsMax(), glm::vec3(1, 0.5f, 3));
    const auto version = grass.Version();
    // A rebuild with fewer points drops what described the old ones.
    grass.SetVertices({{0, 0, 0}});
    // The version is compared with the saved one and not with a fixed number, since a change has
    // to raise it but the size of the step is left open.
    EXPECT_GT(grass.Version(), version);
    EXPECT_TRUE(grass.Colors().empty());
    // The old indices 0, 1 and 2 would point past the single vertex that is left.
    EXPECT_TRUE(grass.Indices().empty());
    grass.Clear();
    // An empty mesh has zero size instead of bounds left over from its last vertices.
    EXPECT_EQ(grass.BoundsSize(), glm::vec3(0.0f));
}

TEST(MeshTest, InconsistentDataIsLoggedAndLeftOut) {
    Mesh mesh;
    mesh.SetName("cutter");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The text in what serves twice: it labels a failure, and it is the fragment the warning has
    // to contain.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool()> leftOut;
    };
    // The mesh has three vertices, so one colour or one normal is too few and index 3 is out of
    // range, 2 being the last. Two indices do not make a triangle, and three do not divide into
    // pairs for lines.
    const std::vector<Case> cases{
        {"colours", [&] { mesh.SetColors({glm::vec4(1)}); }, [&] { return mesh.Colors().empty(); }},
        {"normals", [&] { mesh.SetNormals({{0, 1, 0}}); }, [&] { return mesh.Normals().empty(); }},
        {"past its 3 vertices", [&] { mesh.SetIndices({0, 1, 3}); }, [&] { return mesh.Indices().empty(); }},
        {"whole triangles", [&] { mesh.SetIndices({0, 1}); }, [&] { return mesh.Indices().empty(); }},
        {"whole lines", [&] { mesh.SetIndices({0, 1, 2}, MeshTopology::Lines); },
         [&] { return mesh.Indices().empty(); }},
    };
    for (auto& c : cases) {
        // The mesh is shared by all rows, but a refused channel stays empty, so the rows do not
        // affect one another. The capture is new for each row.
        test::LogCapture log;
        c.act();
        EXPECT_TRUE(c.leftOut()) << c.what;
        EXPECT_TRUE(log.Has("cutter", eng::LogLevel::Warning)) << c.what;
        EXPECT_TRUE(log.Has(c.what, eng::LogLevel::Warning)) << log.All();
    }
}

} // namespace
