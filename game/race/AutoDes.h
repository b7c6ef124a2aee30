#pragma once
// Destroys its own object `existTime` seconds of game time after it first runs (effects).
#include "engine/scene/Component.h"

class AutoDes : public eng::Component {
public:
    float existTime = 0.0f;

protected:
    void Update() override;

private:
    float _elapsed = 0.0f;
};
