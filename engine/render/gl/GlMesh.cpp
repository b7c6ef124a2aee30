/*
 * Turns a Mesh into GPU buffers and draws it. Upload expands the mesh by topology into a scratch
 * vector, sends it through Fill and records the count that the draw methods use. The attribute
 * layout lives in the vertex array and is set again only when the mesh switches between points and
 * the other topologies. Upload comes before any draw, with the GL context current.
 */
#include "engine/render/gl/GlMesh.h"

#include <cstddef>

#include <epoxy/gl.h>

namespace eng {
namespace {

// GL ties the attribute to whatever buffer is bound to GL_ARRAY_BUFFER at this moment, so bind the
// right one first. The offset is in bytes, and divisor 0 means one step per vertex.
void VertexAttrib(GLuint location, GLint size, GLsizei stride, size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

// A blade's corners: base at ground level, tip at full length (x across, y up).
constexpr glm::vec2 kBladeCorners[GlMesh::kBladeVertices] = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 1.0f}};

// Each corner carries a full copy of its point, so blades need no per-instance data.
struct BladeVertex {
    GpuPoint point;
    glm::vec2 corner;
};

// Shared by all meshes to keep its capacity between uploads; two uploads at the same time would
// collide in it.
std::vector<BladeVertex>& BladeScratch() {
    static std::vector<BladeVertex> scratch;
    return scratch;
}

} // namespace

GlMesh::~GlMesh() {
    if (_ebo) glDeleteBuffers(1, &_ebo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Create() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
}

// Leaves the buffer bound. With a capacity of 600 bytes, 900 bytes allocate anew; 300 bytes after
// that overwrite only the front, and capacity stays 900. The old bytes behind them are not drawn,
// because _count bounds the draw.
void GlMesh::Fill(unsigned target, unsigned buffer, size_t bytes, const void* data, size_t& capacity) {
    glBindBuffer(target, buffer);
    // Grow only; a rebuilt mesh of the same size or smaller reuses the storage.
    if (bytes > capacity) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
        capacity = bytes;
    } else if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

void GlMesh::Upload(const Mesh& mesh, std::vector<GpuVertex>& vertexScratch, std::vector<GpuPoint>& pointScratch) {
    if (!_vao) Create();
    _topology = mesh.Topology();
    _version = mesh.Version();
    // Bound before the fills because the vertex array stores the element buffer binding, which
    // DrawBound needs for lines.
    glBindVertexArray(_vao);
    const bool points = _topology == MeshTopology::Points;
    if (points) {
        MeshVertices::Points(mesh, pointScratch);
        auto& blades = BladeScratch();
        blades.clear();
        blades.reserve(pointScratch.size() * kBladeVertices);
        // Ten points become thirty vertices, three in a row for each point.
        for (const GpuPoint& p : pointScratch)
            for (const glm::vec2& corner : kBladeCorners) blades.push_back({p, corner});
        Fill(GL_ARRAY_BUFFER, _vbo, blades.size() * sizeof(BladeVertex), blades.data(), _vboBytes);
        _count = static_cast<int>(blades.size());
    } else if (_topology == MeshTopology::Lines) {
        MeshVertices::Shared(mesh, vertexScratch);
        Fill(GL_ARRAY_BUFFER, _vbo, vertexScratch.size() * sizeof(GpuVertex), vertexScratch.data(), _vboBytes);
        const auto& idx = mesh.Indices();
        Fill(GL_ELEMENT_ARRAY_BUFFER, _ebo, idx.size() * sizeof(uint32_t), idx.data(), _eboBytes);
        _count = static_cast<int>(idx.size());
    } else {
        MeshVertices::FlatTriangles(mesh, vertexScratch);
        Fill(GL_ARRAY_BUFFER, _vbo, vertexScratch.size() * sizeof(GpuVertex), vertexScratch.data(), _vboBytes);
        _count = static_cast<int>(vertexScratch.size());
    }
    // Lines and triangles share GpuVertex, so their pointers stay good. Growing a buffer keeps its
    // name, so that does not disturb them either.
    if (!_layoutSet || _layoutPoints != points) {
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        if (points) {
            const auto stride = static_cast<GLsizei>(sizeof(BladeVertex));
            VertexAttrib(0, 3, stride, offsetof(BladeVertex, point) + offsetof(GpuPoint, position), 0);
            VertexAttrib(1, 3, stride, offsetof(BladeVertex, point) + offsetof(GpuPoint, normal), 0);
            VertexAttrib(2, 4, stride, offsetof(BladeVertex, point) + offsetof(GpuPoint, color), 0);
            VertexAttrib(3, 2, stride, offsetof(BladeVertex, point) + offsetof(GpuPoint, size), 0);
            VertexAttrib(4, 2, stride, offsetof(BladeVertex, corner), 0);
        } else {
            const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
            VertexAttrib(0, 3, stride, offsetof(GpuVertex, position), 0);
            VertexAttrib(1, 3, stride, offsetof(GpuVertex, normal), 0);
            VertexAttrib(2, 4, stride, offsetof(GpuVertex, color), 0);
            // These may still be enabled from a blade layout, whose stride and offsets no longer
            // fit the data.
            glDisableVertexAttribArray(3);
            glDisableVertexAttribArray(4);
        }
        _layoutPoints = points;
        _layoutSet = true;
    }
    glBindVertexArray(0);
}

void GlMesh::Bind() const { glBindVertexArray(_vao); }

void GlMesh::DrawBound() const {
    if (_count == 0) return;
    switch (_topology) {
    case MeshTopology::Points: glDrawArrays(GL_TRIANGLES, 0, _count); break;
    // The null pointer is offset 0 in the element buffer.
    case MeshTopology::Lines: glDrawElements(GL_LINES, _count, GL_UNSIGNED_INT, nullptr); break;
    case MeshTopology::Triangles: glDrawArrays(GL_TRIANGLES, 0, _count); break;
    }
}

void GlMesh::DrawInstancedBound(int instances) const {
    if (_count == 0 || instances <= 0 || _topology != MeshTopology::Triangles) return;
    glDrawArraysInstanced(GL_TRIANGLES, 0, _count, instances);
}

void GlMesh::Draw() const {
    Bind();
    DrawBound();
}

} // namespace eng
