/*
 * Copies a mesh's channels into caller-owned vectors, cleared first so that their capacity is
 * reused. An empty channel gets a default; one that is present must reach every index used, as
 * nothing here checks the range.
 */
#include "engine/render/gl/MeshVertices.h"

#include "engine/render/Mesh.h"

namespace eng {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec4 kWhite(1.0f);

} // namespace

void MeshVertices::FlatTriangles(const Mesh& mesh, std::vector<GpuVertex>& out) {
    out.clear();
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& c = mesh.Colors();
    const auto& idx = mesh.Indices();
    out.reserve(idx.size());
    // An incomplete tail is dropped: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const uint32_t a = idx[i], b = idx[i + 1], d = idx[i + 2];
        glm::vec3 face = glm::cross(v[b] - v[a], v[d] - v[a]);
        const float len = glm::length(face);
        // A triangle without area has a zero cross product, and dividing by its length would give
        // NaN normals.
        face = len > 0.0f ? face / len : kUp;
        // Only the normal turns, not the winding: face (0, -1, 0) against a sum of (0, 3, 0) gives
        // -3, so it becomes up.
        if (!n.empty() && glm::dot(face, n[a] + n[b] + n[d]) < 0.0f) face = -face;
        for (uint32_t k : {a, b, d}) out.push_back({v[k], face, c.empty() ? kWhite : c[k]});
    }
}

void MeshVertices::Points(const Mesh& mesh, std::vector<GpuPoint>& out) {
    out.clear();
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& c = mesh.Colors();
    const auto& uv = mesh.Uv();
    auto add = [&](size_t k) {
        out.push_back({v[k], n.empty() ? kUp : n[k], c.empty() ? kWhite : c[k], uv.empty() ? glm::vec2(1.0f) : uv[k]});
    };
    const auto& idx = mesh.Indices();
    out.reserve(idx.size());
    for (uint32_t k : idx) add(k);
}

void MeshVertices::Shared(const Mesh& mesh, std::vector<GpuVertex>& out) {
    out.clear();
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& c = mesh.Colors();
    out.reserve(v.size());
    for (size_t k = 0; k < v.size(); ++k) out.push_back({v[k], n.empty() ? kUp : n[k], c.empty() ? kWhite : c[k]});
}

} // namespace eng
