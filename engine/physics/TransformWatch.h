#pragma once
// Engine-internal: tells whether an object's world placement may have changed since the
// last Refresh, by comparing the local values up its parent chain. Cheaper than composing
// world transforms every step for the dozens of static colliders of a track.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Transform;

class TransformWatch {
public:
    // `marked`: the chain's transforms count their writes in Transform::WatchedWrites.
    void Refresh(const Transform& transform, bool marked = false);
    bool Changed(const Transform& transform) const;
    void Invalidate() { _levels.clear(); }

private:
    struct Level {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        uint64_t version;
    };
    std::vector<Level> _levels; // the object first, then its parents
};

} // namespace eng
