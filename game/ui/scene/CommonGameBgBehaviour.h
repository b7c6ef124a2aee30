#pragma once
// A background quad in front of an orthographic camera: scaled to fill the view when it
// first runs. Themes have one background, so a theme change leaves it as it is.
#include <any>
#include <memory>

#include "engine/scene/Component.h"

namespace eng {
class Material;
class MeshRenderer;
}
class ModelBase;

class CommonGameBgBehaviour : public eng::Component {
public:
    // The model that sends GAME_THEME_CHANGE, when the game has one.
    static ModelBase* charModel;

    void ChangeGameBgMat(std::shared_ptr<eng::Material> material);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnThemeChange(const std::any& payload);

    ModelBase* _charModel = nullptr;
    eng::MeshRenderer* _renderer = nullptr;
};
