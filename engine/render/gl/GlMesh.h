#pragma once
// A mesh on the GPU: one vertex array object and its buffers, refilled in place when the
// mesh changes. Triangles draw unshared with flat normals, lines indexed, points as one
// blade (three vertices that carry the point) per point: a software renderer handles one
// draw of many triangles far better than thousands of instances of one.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/MeshVertices.h"

namespace eng {

class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // The scratch vectors keep their capacity between uploads.
    void Upload(const Mesh& mesh, std::vector<GpuVertex>& vertexScratch, std::vector<GpuPoint>& pointScratch);
    // Binds its vertex array and issues the draw.
    void Draw() const;
    void Bind() const;
    void DrawBound() const;
    // Triangles only: `instances` copies, placed by the instance attributes bound meanwhile.
    void DrawInstancedBound(int instances) const;
    MeshTopology Topology() const { return _topology; }
    bool Empty() const { return _count == 0; }
    uint64_t Version() const { return _version; }

    // Vertices of one blade (a triangle standing on its base).
    static constexpr int kBladeVertices = 3;

private:
    void Create();
    void Fill(unsigned target, unsigned buffer, size_t bytes, const void* data, size_t& capacity);

    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _ebo = 0;
    size_t _vboBytes = 0;
    size_t _eboBytes = 0;
    int _count = 0;
    MeshTopology _topology = MeshTopology::Triangles;
    bool _layoutPoints = false;
    bool _layoutSet = false;
    uint64_t _version = 0;
};

} // namespace eng
