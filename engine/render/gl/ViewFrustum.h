#pragma once
// The six planes of a camera's view, for skipping meshes that cannot show: those wholly
// outside the view, and those so far away that the fog has turned them into the horizon.
#include <array>

#include <glm/glm.hpp>

namespace eng {

class ViewFrustum {
public:
    // From a projection × view matrix (GL clip space); maxDistance 0 or less: no distance cut.
    static ViewFrustum FromMatrix(const glm::mat4& viewProj, glm::vec3 eye = glm::vec3(0.0f), float maxDistance = 0.0f);

    // Spheres that would cover less than this many pixels across are not worth a draw call;
    // needs the projection's vertical scale (1 / tan(fov / 2)) and the viewport height.
    void SetMinimumPixels(float pixels, float projectionScale, float viewportHeight);

    // False only when the sphere lies wholly outside a plane, beyond the distance, or is
    // smaller on screen than the minimum.
    bool SeesSphere(glm::vec3 center, float radius) const;

private:
    std::array<glm::vec4, 6> _planes{}; // xyz inward normal, w offset: inside when dot >= -w
    glm::vec3 _eye{0.0f};
    float _maxDistance = 0.0f;
    float _minSizeOverDistance = 0.0f;
};

} // namespace eng
