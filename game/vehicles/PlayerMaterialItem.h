#pragma once
// The per-racer materials of one renderer: element 0 for the player, 1 to 3 for the
// opponents Ai_1 to Ai_3. A racer past the end of the list keeps the template's material.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ResourcePath.h"
#include "game/progress/GameTypes.h"

namespace eng {
class Material;
}

class PlayerMaterialItem : public eng::Component {
public:
    static void RegisterType();

    // True when the renderer got a material for this racer.
    bool ApplyMaterial(PlayerControlType ctrlType);

    std::vector<eng::ResourcePath<eng::Material>> lstMaterial;

private:
    std::shared_ptr<eng::Material> LoadMaterial(size_t index);

    std::vector<std::shared_ptr<eng::Material>> _loaded; // by index, filled on first use
};
