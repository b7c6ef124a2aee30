#pragma once
// A UI panel shown in the scene in front of an orthographic camera: sized to the view and
// centred on the camera when it first runs.
#include "engine/scene/Component.h"

namespace uikit {
class GComponent;
}

class CommonGameBg2DBehaviour : public eng::Component {
public:
    // The panel's root UI component (in world units, scaled by its own scale).
    uikit::GComponent* panel = nullptr;

protected:
    void Start() override;
};
