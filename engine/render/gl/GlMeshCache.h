#pragma once
// GPU copies of the meshes being drawn, keyed by mesh and refreshed when its version moves.
// Entries of meshes that are gone are dropped by Sweep.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlMesh.h"

namespace eng {

class GlMeshCache {
public:
    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads on first sight and after a change; null for an empty mesh.
    const GlMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Drops the GPU copies of meshes nobody holds any more (a few are kept for reuse).
    void Sweep();
    size_t Size() const { return _entries.size(); }
    uint64_t Uploads() const { return _uploads; }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::unique_ptr<GlMesh> gpu;
    };

    static constexpr size_t kSpareMeshes = 8;

    std::unordered_map<const Mesh*, Entry> _entries;
    std::vector<std::unique_ptr<GlMesh>> _spare;
    std::vector<GpuVertex> _vertexScratch;
    std::vector<GpuPoint> _pointScratch;
    uint64_t _uploads = 0;
};

} // namespace eng
