/*
 * Fits a camera to the shape of the screen. Start records the scene's own values, Fit derives the
 * fitted ones from them, and LateUpdate repeats Fit when the size differs from the last one seen.
 */
#include "game/camera/CameraAutoAdapt.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/platform/Screen.h"

float CameraAutoAdapt::FitOrthographicSize(float size, float aspect, float designWidth) {
    if (aspect <= 0.0f) return size;
    // Size 5 at aspect 0.5 shows 5 units across; a design width of 6 needs size 6.
    if (aspect * 2.0f * size < designWidth) return designWidth / aspect * 0.5f;
    return size;
}

float CameraAutoAdapt::FitFieldOfView(float fieldOfView, float aspect, float designAspect) {
    if (aspect <= 0.0f || designAspect <= aspect) return fieldOfView;
    const float halfV = glm::radians(fieldOfView) * 0.5f;
    // With 60 degrees, design aspect 1 and aspect 0.5, halfH is 30 degrees and the result about
    // 98.
    const float halfH = std::atan(std::tan(halfV) * designAspect);
    return glm::degrees(2.0f * std::atan(std::tan(halfH) / aspect));
}

void CameraAutoAdapt::Start() {
    _camera = GetComponent<eng::Camera>();
    if (auto* camera = _camera.Get()) {
        _baseSize = camera->OrthographicSize();
        _baseFieldOfView = camera->FieldOfView();
    }
    Fit();
}

void CameraAutoAdapt::LateUpdate() {
    if (_fittedFor != glm::ivec2(eng::Screen::Width(), eng::Screen::Height())) Fit();
}

void CameraAutoAdapt::Fit() {
    // Stored before the early return, so a missing camera is not retried every frame.
    _fittedFor = {eng::Screen::Width(), eng::Screen::Height()};
    auto* camera = _camera.Get();
    if (!camera || _fittedFor.y <= 0) return;
    const float aspect = static_cast<float>(_fittedFor.x) / static_cast<float>(_fittedFor.y);
    if (camera->Orthographic()) {
        camera->SetOrthographicSize(FitOrthographicSize(_baseSize, aspect, designWidth));
    } else if (designWidth > 0.0f && designHeight > 0.0f) {
        camera->SetFieldOfView(FitFieldOfView(_baseFieldOfView, aspect, designWidth / designHeight));
    }
}
