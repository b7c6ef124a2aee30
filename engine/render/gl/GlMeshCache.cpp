#include "engine/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

namespace eng {

GlMeshCache::GlMeshCache() = default;

GlMeshCache::~GlMeshCache() {
    _entries.clear();
    _spare.clear();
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
    if (fresh) {
        // A mown grass field is a new mesh every frame: it takes over the buffers of one
        // that went, instead of new ones piling up until the next sweep.
        if (!_spare.empty()) {
            entry.gpu = std::move(_spare.back());
            _spare.pop_back();
        } else {
            entry.gpu = std::make_unique<GlMesh>();
        }
    }
    if (fresh || entry.gpu->Version() != mesh->Version()) {
        entry.gpu->Upload(*mesh, _vertexScratch, _pointScratch);
        ++_uploads;
    }
    return entry.gpu->Empty() ? nullptr : entry.gpu.get();
}

void GlMeshCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.mesh.expired()) {
            ++it;
            continue;
        }
        if (_spare.size() < kSpareMeshes && it->second.gpu) _spare.push_back(std::move(it->second.gpu));
        it = _entries.erase(it);
    }
}

} // namespace eng
