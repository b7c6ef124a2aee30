#pragma once
// Colours a skin for its racer: the four racers share models and differ in material.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/progress/GameTypes.h"

class PlayerMaterialItem;

class PlayerMaterialControl : public eng::Component {
public:
    static void RegisterType();

    void CreatePlayerMaterial(PlayerControlType ctrlType);

    std::vector<eng::Handle<PlayerMaterialItem>> lstChangeMaterial;
};
