#pragma once
// The sky box as the renderer draws it: a gradient from the ground colour below, through the
// horizon, to the sky tint straight up. Read from the sky box material's properties
// "_SkyTint" (or "_TopColor", as gradient sky boxes name it), "_HorizonColor", "_GroundColor"
// (colours), "_Exposure" (float, 1 when absent) and "_Exponent" (how fast the horizon gives
// way to the top, 1 when absent). A missing horizon is the mean of the other two; a missing
// ground is half the horizon's brightness.
#include <string>

#include <glm/glm.hpp>

namespace eng {

class Material;

struct SkyGradient {
    glm::vec3 top{0.0f};
    glm::vec3 horizon{0.0f};
    glm::vec3 ground{0.0f};
    float exposure = 1.0f;
    float exponent = 1.0f;

    // A flat sky of `fallback` when the material is null or has neither top colour (then `problem`,
    // when given, says what was missing).
    static SkyGradient FromMaterial(const Material* material, glm::vec3 fallback, std::string* problem = nullptr);
    static SkyGradient Flat(glm::vec3 color) { return {color, color, color, 1.0f, 1.0f}; }
};

} // namespace eng
