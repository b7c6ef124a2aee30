#pragma once
// Render data of one mesh: vertex channels and indices with their topology. Meshes are made
// by the primitive generators or built at run time through the setters (the grass field
// rebuilds a point mesh whenever it is mowed). All sizes are the mesh's bounding box,
// centred on the origin.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class MeshTopology { Triangles, Points, Lines };

class Mesh {
public:
    static constexpr int kDefaultSegments = 24;

    static std::shared_ptr<Mesh> Box(glm::vec3 size);
    // Round about y, capped; `segments` around (at least 3).
    static std::shared_ptr<Mesh> Cylinder(glm::vec3 size, int segments = kDefaultSegments);
    // Latitude-longitude sphere (an ellipsoid for an uneven size); `segments` around, half
    // as many rings.
    static std::shared_ptr<Mesh> Sphere(glm::vec3 size, int segments = kDefaultSegments);
    // Flat in xz facing +y; size.y is ignored.
    static std::shared_ptr<Mesh> Plane(glm::vec3 size);
    // A ramp rising along +z: flat bottom, full height at +z, sloped top down to -z.
    static std::shared_ptr<Mesh> Wedge(glm::vec3 size);
    // The primitive of that kind ("box", "cylinder", "sphere", "plane", "wedge"); an unknown
    // kind is logged, naming `where`, and gives a unit box.
    static std::shared_ptr<Mesh> Primitive(std::string_view kind, glm::vec3 size, int segments,
                                           std::string_view where);
    static bool IsPrimitiveKind(std::string_view kind);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<glm::vec4>& Colors() const { return _colors; }
    const std::vector<glm::vec2>& Uv() const { return _uv; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    MeshTopology Topology() const { return _topology; }

    // A new vertex count drops the other channels and the indices: they described the old
    // vertices. Set the vertices first.
    void SetVertices(std::vector<glm::vec3> vertices);
    // Channels must have one entry per vertex (or none); a wrong count is logged and the
    // channel left empty.
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<glm::vec4> colors);
    void SetUv(std::vector<glm::vec2> uv);
    // Indices past the vertices, or a count that does not fit the topology, are logged and
    // the mesh is left without indices (it draws nothing rather than garbage).
    void SetIndices(std::vector<uint32_t> indices, MeshTopology topology = MeshTopology::Triangles);
    void Clear();

    // Axis-aligned bounds of the vertices in mesh space; all zero for an empty mesh.
    glm::vec3 BoundsMin() const { return _boundsMin; }
    glm::vec3 BoundsMax() const { return _boundsMax; }
    glm::vec3 BoundsCenter() const { return (_boundsMin + _boundsMax) * 0.5f; }
    glm::vec3 BoundsSize() const { return _boundsMax - _boundsMin; }
    // Bumped by every change, so a renderer knows when to upload again.
    uint64_t Version() const { return _version; }

private:
    template <class T> bool FitsVertices(const std::vector<T>& channel, const char* what) const;

    std::string _name;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uv;
    std::vector<uint32_t> _indices;
    MeshTopology _topology = MeshTopology::Triangles;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
    uint64_t _version = 0;
};

} // namespace eng
