/*
 * Scales a quad to the camera's view in Start and listens to the theme model while enabled. The
 * listener is empty, so the material changes only through ChangeGameBgMat.
 */
#include "game/ui/scene/CommonGameBgBehaviour.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/app/ModelBase.h"
#include "game/app/ModelEvents.h"

ModelBase* CommonGameBgBehaviour::charModel = nullptr;

void CommonGameBgBehaviour::Awake() {
    // Kept per instance, so OnDisable removes the listener from the model OnEnable added it to.
    // The static must be set before Awake.
    _charModel = charModel;
    _renderer = GetComponent<eng::MeshRenderer>();
}

void CommonGameBgBehaviour::OnEnable() {
    if (_charModel)
        _charModel->AddListener(CharEvent::GAME_THEME_CHANGE, Listener::Bind(this, &CommonGameBgBehaviour::OnThemeChange));
}

void CommonGameBgBehaviour::OnDisable() {
    if (_charModel)
        _charModel->RemoveListener(CharEvent::GAME_THEME_CHANGE,
                                   Listener::Bind(this, &CommonGameBgBehaviour::OnThemeChange));
}

void CommonGameBgBehaviour::Start() {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const float s = camera->OrthographicSize();
    const float aspect = static_cast<float>(eng::Screen::Width()) / static_cast<float>(std::max(1, eng::Screen::Height()));
    // The orthographic size is half the view's height: 5 at aspect 2 gives a scale of 20 by 10.
    GetTransform().SetLocalScale({aspect * 2 * s, 2 * s, 1});
}

void CommonGameBgBehaviour::OnThemeChange(const std::any&) {}

void CommonGameBgBehaviour::ChangeGameBgMat(std::shared_ptr<eng::Material> material) {
    if (_renderer) _renderer->SetSharedMaterial(std::move(material));
}
