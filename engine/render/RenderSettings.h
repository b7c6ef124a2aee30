#pragma once
// Scene-wide render state the renderer reads every frame; the level theme sets the sky box.
#include <memory>

namespace eng {

class Material;

class RenderSettings {
public:
    // Null: no sky box, the renderer clears to its background colour.
    static std::shared_ptr<Material> Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
};

} // namespace eng
