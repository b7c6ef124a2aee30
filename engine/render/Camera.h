#pragma once
// A camera on a scene object: looks down its local +z with y up (the track runs along +z, so
// an unrotated camera looks down the track). Perspective by default, orthographic on request.
// Main() is what the renderer draws the scenes from.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace eng {

class Camera : public Component {
public:
    static void RegisterType();

    // The enabled camera on the object named "Main Camera", else the first camera enabled;
    // null when none runs.
    static Camera* Main();

    float FieldOfView() const { return _fieldOfView; }
    // Vertical, in degrees; kept within (1, 179).
    void SetFieldOfView(float degrees);
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    // A far plane at or before the near one is pushed just past it.
    void SetClipPlanes(float nearClip, float farClip);
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    glm::vec4 BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(glm::vec4 color) { _backgroundColor = color; }

    // World to GL eye space (looking down -z, world +x to the right of the picture).
    glm::mat4 ViewMatrix() const;
    // The view as drawn: from the pose between the last two physics steps.
    glm::mat4 RenderViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A world point to viewport coordinates: x, y in [0, 1] from the bottom left, z the
    // distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static glm::mat4 ViewFrom(const glm::vec3& position, const glm::quat& rotation);

    float _fieldOfView = 60.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    glm::vec4 _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

} // namespace eng
