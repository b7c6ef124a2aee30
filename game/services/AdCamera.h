#pragma once
// The camera the ad layer lays native ads out against: the one the UI stage draws over.
#include "engine/scene/Handle.h"

namespace eng {
class Camera;
}

class AdCamera {
public:
    // Null while no camera is enabled (headless runs between scenes).
    static eng::Handle<eng::Camera> FetchMainCamera();
};
