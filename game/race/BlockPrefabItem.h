#pragma once
// A breakable block placed on a segment: a set of pieces (BlockEffectItem) and the effect
// the drill shows where it breaks one.
#include "engine/scene/Component.h"
#include "engine/scene/ResourcePath.h"
#include "engine/scene/Template.h"

class BlockPrefabItem : public eng::Component {
public:
    eng::ResourcePath<eng::Template> destroyEffectAni;
};
