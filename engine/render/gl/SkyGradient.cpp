/*
 * Turns a sky box material's properties into the colours and factors of a gradient, or a flat sky
 * where there is no material or no top colour. The top colour is settled first, because missing
 * ground and horizon colours are derived from it.
 */
#include "engine/render/gl/SkyGradient.h"

#include <fmt/format.h>

#include "engine/render/Material.h"

namespace eng {

SkyGradient SkyGradient::FromMaterial(const Material* material, glm::vec3 fallback, std::string* problem) {
    if (!material) return Flat(fallback);
    const char* topName = material->HasProperty("_SkyTint") ? "_SkyTint" : "_TopColor";
    if (!material->HasProperty(topName)) {
        if (problem)
            *problem = fmt::format("sky box material \"{}\" has no _SkyTint or _TopColor colour; drawing a flat sky",
                                   material->Path());
        return Flat(fallback);
    }
    SkyGradient sky;
    sky.top = glm::vec3(material->GetColor(topName));
    const bool hasGround = material->HasProperty("_GroundColor");
    const bool hasHorizon = material->HasProperty("_HorizonColor");
    sky.ground = hasGround ? glm::vec3(material->GetColor("_GroundColor")) : sky.top * 0.5f;
    // With both absent, a top of 0.8 gives a ground of 0.4 and a horizon of 0.6.
    sky.horizon = hasHorizon ? glm::vec3(material->GetColor("_HorizonColor")) : (sky.top + sky.ground) * 0.5f;
    // A horizon given alone replaces the ground taken from the top: horizon 0.6 gives ground 0.3.
    if (!hasGround && hasHorizon) sky.ground = sky.horizon * 0.5f;
    if (material->HasProperty("_Exposure")) {
        const float exposure = material->GetFloat("_Exposure");
        sky.exposure = exposure > 0.0f ? exposure : 1.0f;
    }
    if (material->HasProperty("_Exponent")) {
        const float exponent = material->GetFloat("_Exponent");
        sky.exponent = exponent > 0.0f ? exponent : 1.0f;
    }
    return sky;
}

} // namespace eng
