/*
 * Generates the primitive shapes and guards the data every mesh is filled with. A shape collects
 * its points and indices in a Builder, whose Build passes them to a new Mesh, vertices first
 * because the other setters check against the vertex count. The generators wind their triangles
 * counter-clockwise seen from outside. The channel and index setters bump the version even when
 * they reject their input, since a rejected input still empties what was there.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Collects flat-shaded faces of a generated mesh.
struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> indices;

    // Appends without looking for an equal vertex, so faces that meet at a corner can each keep
    // their own normal there. Returns the new vertex's index.
    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Counter-clockwise seen from outside: a, b, c, d around the quad.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        // The right-hand rule gives the outward side: (0,0,0), (1,0,0), (1,1,0) yields +z. The
        // corners a, b and c must span an area, and d must lie in their plane, as all four share
        // this normal.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const uint32_t i = Vertex(a, n, {0, 0});
        Vertex(b, n, {1, 0});
        Vertex(c, n, {1, 1});
        Vertex(d, n, {0, 1});
        // Splits the quad along the diagonal from a to c.
        indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const uint32_t i = Vertex(a, n, {0, 0});
        Vertex(b, n, {1, 0});
        Vertex(c, n, {0, 1});
        indices.insert(indices.end(), {i, i + 1, i + 2});
    }
    // Moves the collected data out, so a Builder builds one mesh.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

// Normals of a unit shape stretched by `size`.
glm::vec3 StretchNormal(glm::vec3 n, glm::vec3 size) {
    // Stretching a surface tilts its normals the opposite way, hence the division: for size (2, 1,
    // 1) the normal (0.71, 0.71, 0) becomes (0.45, 0.89, 0). The floor prevents a division by zero
    // on a flat axis.
    const glm::vec3 safe = glm::max(glm::abs(size), glm::vec3(1e-6f));
    return glm::normalize(n / safe);
}

} // namespace

// Six separate quads make 24 vertices rather than 8, which keeps the edges sharp.
std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    Builder b;
    b.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});     // +z
    b.Quad({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}); // -z
    b.Quad({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z});     // +x
    b.Quad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}); // -x
    b.Quad({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z});     // +y
    b.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}); // -y
    return b.Build("box");
}

std::shared_ptr<Mesh> Mesh::Cylinder(glm::vec3 size, int segments) {
    segments = std::max(segments, 3);
    const glm::vec3 h = size * 0.5f;
    Builder b;
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    auto rim = [&](int i, float y) {
        // The angle starts at +z and turns towards +x. The modulo makes the closing point exactly
        // the first one, so rounding leaves no gap at the seam.
        const float a = step * static_cast<float>(i % segments);
        return glm::vec3(std::sin(a) * h.x, y, std::cos(a) * h.z);
    };
    // One centre vertex per cap serves all segments; the rim is repeated for the caps because
    // their normals point along y, not outwards.
    const uint32_t top = b.Vertex({0, h.y, 0}, {0, 1, 0}, {0.5f, 0.5f});
    const uint32_t bottom = b.Vertex({0, -h.y, 0}, {0, -1, 0}, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        // Not wrapped, unlike the angle: with 24 segments the last one ends at the position of
        // point 0 but with u = 1, so the texture does not run backwards across it.
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        auto around = [&](int k) {
            const float a = step * static_cast<float>(k % segments);
            return StretchNormal(glm::vec3(std::sin(a), 0.0f, std::cos(a)), size);
        };
        // The normals belong to the rim points, not to the face, so neighbouring segments agree on
        // them and the side shades as round.
        const glm::vec3 na = around(i), nc = around(i + 1);
        const uint32_t s = b.Vertex(rim(i, -h.y), na, {u0, 0});
        b.Vertex(rim(i + 1, -h.y), nc, {u1, 0});
        b.Vertex(rim(i + 1, h.y), nc, {u1, 1});
        b.Vertex(rim(i, h.y), na, {u0, 1});
        b.indices.insert(b.indices.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
        const uint32_t t0 = b.Vertex(rim(i, h.y), {0, 1, 0}, {0, 0});
        const uint32_t t1 = b.Vertex(rim(i + 1, h.y), {0, 1, 0}, {1, 0});
        b.indices.insert(b.indices.end(), {top, t0, t1});
        const uint32_t b0 = b.Vertex(rim(i, -h.y), {0, -1, 0}, {0, 0});
        const uint32_t b1 = b.Vertex(rim(i + 1, -h.y), {0, -1, 0}, {1, 0});
        // The rim points are swapped compared with the top cap, so that this one faces down.
        b.indices.insert(b.indices.end(), {bottom, b1, b0});
    }
    return b.Build("cylinder");
}

std::shared_ptr<Mesh> Mesh::Sphere(glm::vec3 size, int segments) {
    segments = std::max(segments, 3);
    // 24 segments give 12 rings; for 3 segments the division gives 1, which is raised to 2 so that
    // there is a row between the poles.
    const int rings = std::max(segments / 2, 2);
    const glm::vec3 h = size * 0.5f;
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * glm::pi<float>();
        // Runs one past the last segment to repeat the seam column with u = 1: 24 segments and 12
        // rings make 13 rows of 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * glm::two_pi<float>();
            // Row 0 is the pole at +y and the last row the one at -y; v is flipped below so that
            // it is 1 at the top.
            const glm::vec3 unit(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a));
            b.Vertex(unit * h, StretchNormal(unit, size), {u, 1.0f - v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // `c` lies straight below `a` on the next row. With a row of 25, r = 1 and s = 2 give
            // a = 27 and c = 52, so the triangles are 27, 52, 53 and 27, 53, 28.
            const uint32_t a = r * row + s, c = a + row;
            b.indices.insert(b.indices.end(), {a, c, c + 1, a, c + 1, a + 1});
        }
    return b.Build("sphere");
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec3 size) {
    const float x = size.x * 0.5f, z = size.z * 0.5f;
    Builder b;
    b.Quad({-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z});
    return b.Build("plane");
}

std::shared_ptr<Mesh> Mesh::Wedge(glm::vec3 size) {
    // The slope comes down to the bottom edge at -z, so no face is needed there and both sides are
    // triangles.
    const glm::vec3 h = size * 0.5f;
    Builder b;
    b.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}); // bottom
    b.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});     // +z, full height
    b.Quad({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z});   // slope
    b.Triangle({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z});                   // +x
    b.Triangle({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z});                // -x
    return b.Build("wedge");
}

bool Mesh::IsPrimitiveKind(std::string_view kind) {
    // Keep this list in step with the chain in Primitive: MeshFilter asks here whether a mesh may
    // be shared and scaled from a unit one. The match is exact, so "Box" is not a kind.
    static constexpr std::array<std::string_view, 5> kinds{"box", "cylinder", "sphere", "plane", "wedge"};
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view kind, glm::vec3 size, int segments, std::string_view where) {
    if (kind == "box") return Box(size);
    if (kind == "cylinder") return Cylinder(size, segments);
    if (kind == "sphere") return Sphere(size, segments);
    if (kind == "plane") return Plane(size);
    if (kind == "wedge") return Wedge(size);
    Log::Warning(fmt::format("{}: unknown mesh primitive \"{}\" (box, cylinder, sphere, plane, wedge); "
                             "using a unit box",
                             where, kind));
    // The requested size is dropped along with the unknown kind.
    return Box(glm::vec3(1.0f));
}

template <class T> bool Mesh::FitsVertices(const std::vector<T>& channel, const char* what) const {
    if (channel.empty() || channel.size() == _vertices.size()) return true;
    Log::Warning(fmt::format("Mesh {}: {} {} for {} vertices; the channel is left empty", _name, channel.size(),
                             what, _vertices.size()));
    return false;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    // With an unchanged count the other channels stay, so points can be moved without sending
    // everything again; normals then remain as they were until set anew.
    if (vertices.size() != _vertices.size()) {
        _normals.clear();
        _colors.clear();
        _uv.clear();
        _indices.clear();
    }
    _vertices = std::move(vertices);
    _boundsMin = _boundsMax = glm::vec3(0.0f);
    if (!_vertices.empty()) {
        // Starts from a real vertex: starting from zero would stretch the bounds of a mesh lying
        // between x = 5 and x = 7 back to the origin.
        _boundsMin = _boundsMax = _vertices.front();
        for (auto& v : _vertices) {
            _boundsMin = glm::min(_boundsMin, v);
            _boundsMax = glm::max(_boundsMax, v);
        }
    }
    ++_version;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    // An empty vector passes the check and so clears the channel without a warning.
    if (FitsVertices(normals, "normals")) _normals = std::move(normals);
    else _normals.clear();
    ++_version;
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    if (FitsVertices(colors, "colours")) _colors = std::move(colors);
    else _colors.clear();
    ++_version;
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
    if (FitsVertices(uv, "uv")) _uv = std::move(uv);
    else _uv.clear();
    ++_version;
}

void Mesh::SetIndices(std::vector<uint32_t> indices, MeshTopology topology) {
    _topology = topology;
    // Dropped before the checks, so both early returns leave the mesh without indices but with the
    // new topology and version.
    _indices.clear();
    ++_version;
    // 7 indices fail as triangles (one left over) and as lines, but pass as points, where the
    // group of 1 divides any count.
    const size_t group = topology == MeshTopology::Triangles ? 3 : topology == MeshTopology::Lines ? 2 : 1;
    if (indices.size() % group != 0) {
        Log::Warning(fmt::format("Mesh {}: {} indices do not make whole {}; the mesh has no indices", _name,
                                 indices.size(), group == 3 ? "triangles" : "lines"));
        return;
    }
    // With 4 vertices the highest valid index is 3. As SetVertices drops the indices when the
    // count changes, those kept stay in range.
    auto past = std::find_if(indices.begin(), indices.end(), [&](uint32_t i) { return i >= _vertices.size(); });
    if (past != indices.end()) {
        Log::Warning(fmt::format("Mesh {}: index {} is past its {} vertices; the mesh has no indices", _name, *past,
                                 _vertices.size()));
        return;
    }
    _indices = std::move(indices);
}

void Mesh::Clear() {
    // This empties the channels and indices as well; if there were no vertices already, the
    // setters' checks had kept the rest empty. The name stays.
    SetVertices({});
    _topology = MeshTopology::Triangles;
}

} // namespace eng
