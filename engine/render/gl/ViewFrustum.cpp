#include "engine/render/gl/ViewFrustum.h"

namespace eng {

ViewFrustum ViewFrustum::FromMatrix(const glm::mat4& m, glm::vec3 eye, float maxDistance) {
    ViewFrustum f;
    // Rows of the matrix; each plane is row 3 plus or minus row 0, 1 or 2.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f._planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : f._planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    f._eye = eye;
    f._maxDistance = maxDistance;
    return f;
}

bool ViewFrustum::SeesSphere(glm::vec3 center, float radius) const {
    for (const auto& p : _planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    const float distance = glm::length(center - _eye);
    if (_maxDistance > 0.0f && distance - radius > _maxDistance) return false;
    if (_minSizeOverDistance > 0.0f && distance > radius && 2.0f * radius < _minSizeOverDistance * distance)
        return false;
    return true;
}

void ViewFrustum::SetMinimumPixels(float pixels, float projectionScale, float viewportHeight) {
    // A sphere of diameter d at distance z covers d / z × scale × height / 2 pixels.
    _minSizeOverDistance = viewportHeight > 0.0f && projectionScale > 0.0f
                               ? pixels * 2.0f / (projectionScale * viewportHeight)
                               : 0.0f;
}

} // namespace eng
