#pragma once
// Engine-internal: tells whether an object's world placement may have changed since the
// last Refresh, by comparing the local values up its parent chain. Cheaper than composing
// world transforms every step for the dozens of static colliders of a track.
#include <array>
#include <cstddef>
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
    void Invalidate() {
        _count = 0;
        _deeper.clear();
    }

private:
    struct Level {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        uint64_t version;
    };
    // The object first, then its parents: the first levels inline, so that a body's first
    // look at its chain allocates nothing, any further ones after them.
    static constexpr size_t kInline = 8;
    size_t Size() const { return _count + _deeper.size(); }
    const Level& At(size_t i) const { return i < kInline ? _inline[i] : _deeper[i - kInline]; }
    void Push(const Level& level);

    std::array<Level, kInline> _inline{};
    size_t _count = 0;
    std::vector<Level> _deeper;
};

} // namespace eng
