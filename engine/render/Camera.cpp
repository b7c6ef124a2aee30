/*
 * Keeps a shared list of enabled cameras, picks the main one from it, and builds the matrices for
 * drawing and for placing a world point in the picture. OnEnable adds a camera to the list and has
 * its transform tracked; OnDisable and OnDestroy take it out. RenderViewMatrix uses the pose
 * MotionInterpolation gives, while WorldToViewportPoint uses the transform's own.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MotionInterpolation.h"

namespace eng {
namespace {

constexpr const char* kMainCameraName = "Main Camera";

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Running() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// The list holds plain pointers it does not own, so a destroyed camera must leave it or Main would
// read freed memory. Removing an absent one does nothing, so disable and destroy can both call
// this.
void Forget(Camera* camera) {
    auto& cameras = Running();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

} // namespace

void Camera::RegisterType() {
    ComponentRegistry::Main()
        .Register<Camera>("Camera")
        .Field("fieldOfView", [](Camera& c, float v) { c.SetFieldOfView(v); })
        .Field("nearClip", [](Camera& c, float v) { c.SetClipPlanes(v, c._farClip); })
        .Field("farClip", [](Camera& c, float v) { c.SetClipPlanes(c._nearClip, v); })
        .Field("orthographic", &Camera::_orthographic)
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("backgroundColor", [](Camera& c, const std::vector<float>& v) {
            if (v.size() == 3 || v.size() == 4) {
                c._backgroundColor = glm::vec4(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f);
                return;
            }
            Log::Warning(fmt::format("@Camera backgroundColor needs [r, g, b] or [r, g, b, a], got {} numbers; "
                                     "keeping the default",
                                     v.size()));
        });
}

Camera* Camera::Main() {
    const auto& cameras = Running();
    // The name outranks the enabling order; without an active camera of that name, the earliest
    // enabled active one is used.
    for (Camera* c : cameras)
        if (c->GetGameObject()->Name() == kMainCameraName && c->IsActiveAndEnabled()) return c;
    for (Camera* c : cameras)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    // The race moves the camera in its steps, after the racer: drawn between steps with it.
    MotionInterpolation::Main().Track(GetTransform());
    // Taking it out first keeps one entry per camera; enabling it again moves it to the back.
    Forget(this);
    Running().push_back(this);
}

void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }

void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearClip, float farClip) {
    _nearClip = std::max(nearClip, 0.001f);
    // Far gives way to near: planes of 5 and 2 become 5 and 5.001, as equal planes would divide by
    // zero in the projection.
    _farClip = std::max(farClip, _nearClip + 0.001f);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return ViewFrom(t.Position(), t.Rotation());
}

glm::mat4 Camera::RenderViewMatrix() const {
    glm::vec3 position;
    glm::quat rotation;
    MotionInterpolation::Main().RenderPose(GetTransform(), position, rotation);
    return ViewFrom(position, rotation);
}

glm::mat4 Camera::ViewFrom(const glm::vec3& position, const glm::quat& rotation) {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // Flipping z turns "looks down +z" into GL's "looks down -z" and keeps world +x on the
    // right of the picture, as the levels were laid out. It mirrors winding, so nothing
    // relies on face culling.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (aspect <= 0.0f) aspect = 1.0f;
    if (_orthographic) {
        const float h = _orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, _nearClip, _farClip);
    }
    return glm::perspective(glm::radians(_fieldOfView), aspect, _nearClip, _farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // Under perspective, w is zero for a point in the camera's own plane.
    const glm::vec3 ndc = clip.w != 0.0f ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    // Maps -1..1 to 0..1, so 0.5 becomes 0.75. The view looks down -z, so the negated z is the
    // depth ahead; below zero the point is behind the camera, and perspective mirrors its x and y.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

} // namespace eng
