#include "engine/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

namespace eng {

GlMeshCache::GlMeshCache() {
    // A blade: base corners at ground level, tip at full length (x across, y up).
    const float corners[] = {-0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 1.0f};
    glGenBuffers(1, &_bladeCorners);
    glBindBuffer(GL_ARRAY_BUFFER, _bladeCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
}

GlMeshCache::~GlMeshCache() {
    _entries.clear();
    if (_bladeCorners) glDeleteBuffers(1, &_bladeCorners);
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->Indices().empty()) return nullptr;
    Entry& entry = _entries[mesh.get()];
    // A dead entry at this address belonged to a freed mesh: start over.
    if (entry.mesh.expired() || entry.mesh.lock() != mesh) {
        entry.mesh = mesh;
        entry.gpu.reset();
    }
    const bool fresh = !entry.gpu;
    if (fresh) entry.gpu = std::make_unique<GlMesh>(_bladeCorners);
    if (fresh || entry.gpu->Version() != mesh->Version()) {
        entry.gpu->Upload(*mesh, _vertexScratch, _pointScratch);
        ++_uploads;
    }
    return entry.gpu->Empty() ? nullptr : entry.gpu.get();
}

void GlMeshCache::Sweep() {
    std::erase_if(_entries, [](const auto& kv) { return kv.second.mesh.expired(); });
}

} // namespace eng
