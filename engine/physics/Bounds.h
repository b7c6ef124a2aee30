#pragma once
// An axis-aligned box in world space, as colliders report it.
#include <glm/glm.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    glm::vec3 Min() const { return center - Extents(); }
    glm::vec3 Max() const { return center + Extents(); }
    glm::vec3 Extents() const { return size * 0.5f; }
    // Points on the faces count as inside.
    bool Contains(glm::vec3 point) const;
    bool Intersects(const Bounds& other) const;
};

} // namespace eng
