#pragma once
// Keeps a design width in view on narrow screens. An orthographic camera zooms out until
// `designWidth` world units fit across; a perspective one widens its vertical field of view
// until the horizontal view of a designWidth × designHeight screen fits. Wider screens keep
// the camera as the scene set it. The desktop window can be resized, so the fit is redone
// whenever the screen size changes, always from the scene's own values.
#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class CameraAutoAdapt : public eng::Component {
public:
    float designWidth = 0.0f;
    float designHeight = 0.0f;

    // The orthographic size that shows designWidth across at this aspect (width / height).
    static float FitOrthographicSize(float size, float aspect, float designWidth);
    // The vertical field of view (degrees) that keeps the horizontal view of designAspect.
    static float FitFieldOfView(float fieldOfView, float aspect, float designAspect);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Fit();

    eng::Handle<eng::Camera> _camera;
    float _baseSize = 0.0f;
    float _baseFieldOfView = 0.0f;
    glm::ivec2 _fittedFor{0, 0};
};
