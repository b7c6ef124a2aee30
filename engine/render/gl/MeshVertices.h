#pragma once
// The vertex streams the GPU gets for a mesh, built on the CPU (no GL here). Triangles are
// unshared so that every face has its own flat normal: the low-poly look, whatever normals
// the mesh was built with.
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Mesh;

struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

// One per point of a point mesh: where a blade stands and how it looks.
struct GpuPoint {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 size; // width, length
};

class MeshVertices {
public:
    // Three vertices per triangle, each with the face normal. The face normal is turned to
    // agree with the mesh's own normals where it has them, else it follows the winding.
    static void FlatTriangles(const Mesh& mesh, std::vector<GpuVertex>& out);
    // The points its indices name (a mesh without indices draws nothing). Missing channels:
    // normal up, white, size 1 × 1.
    static void Points(const Mesh& mesh, std::vector<GpuPoint>& out);
    // The vertices as they are, for indexed lines.
    static void Shared(const Mesh& mesh, std::vector<GpuVertex>& out);
};

} // namespace eng
