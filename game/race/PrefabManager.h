#pragma once
// Keeps the result ribbons of the finish screen loaded for the race scene.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

class PrefabManager : public eng::Component {
public:
    static constexpr const char* RIBBON_PATH = "Prefabs/Common/Settle_caidai";
    static constexpr const char* RIBBON_LEVEL_PATH = "Prefabs/Common/Settle_caidai01";

    static PrefabManager* inst() { return _inst.Get(); }

    std::shared_ptr<eng::Template> objRibbon;
    std::shared_ptr<eng::Template> objRibbonLevel;

protected:
    void Awake() override;

private:
    static eng::Handle<PrefabManager> _inst;
};
