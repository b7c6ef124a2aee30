#pragma once
// The scene's two cameras by role: the one that draws the UI and the main one. Background
// fitters read the main camera through inst().
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class CameraManager : public eng::Component {
public:
    static CameraManager* inst() { return _inst.Get(); }

    eng::Handle<eng::Camera> uiCamera;
    eng::Handle<eng::Camera> mainCamera;

protected:
    void Awake() override;

private:
    static eng::Handle<CameraManager> _inst;
};
