/*
 * Tests an axis-aligned box against a point or another box by comparing corners on all three axes.
 */
#include "engine/physics/Bounds.h"

namespace eng {

bool Bounds::Contains(glm::vec3 point) const {
    const glm::vec3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

// Touching faces count: x ranges 0..1 and 1..2 overlap.
bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

} // namespace eng
