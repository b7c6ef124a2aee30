/*
 * Binds three component classes and their editable fields to the text names that scenes use for
 * them. The names are data keys: changing one here breaks the scenes that spell it the old way.
 */
#include "game/camera/CameraComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/camera/CameraAutoAdapt.h"
#include "game/camera/CameraManager.h"
#include "game/camera/InputManager.h"

void RegisterCameraComponents() {
    auto& registry = eng::ComponentRegistry::Main();
    registry.Register<CameraManager>("CameraManager")
        .OncePerScene()
        .Field("uiCamera", &CameraManager::uiCamera)
        .Field("mainCamera", &CameraManager::mainCamera);
    registry.Register<CameraAutoAdapt>("CameraAutoAdapt")
        .Field("designWidth", &CameraAutoAdapt::designWidth)
        .Field("designHeight", &CameraAutoAdapt::designHeight);
    registry.Register<InputManager>("InputManager").OncePerScene();
}
