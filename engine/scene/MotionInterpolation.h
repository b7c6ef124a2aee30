#pragma once
// Where a moving object is drawn. Physics runs 50 steps a second and frames come 45 a
// second, so a frame holds one step or two; drawn where the last step left them, bodies
// would move twice as far on every ninth frame. Tracked transforms are drawn instead
// between the poses before and after the last step, by the part of a step the clock has
// already run past it. Only drawing reads this: the simulation never sees the drawn pose.
//
//     MotionInterpolation::Main().Track(transform);           // a body, the camera
//     glm::mat4 m = MotionInterpolation::Main().RenderMatrix(transform);
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Transform;

class MotionInterpolation {
public:
    static MotionInterpolation& Main();

    // Draws `transform` interpolated from its next step on. Idempotent; a transform stops
    // being tracked when it is destroyed.
    void Track(Transform& transform);
    void Untrack(Transform& transform);
    bool IsTracked(const Transform& transform) const;

    // The frame loop: before each fixed step, and once after a frame's steps with the
    // accumulator's remainder as a fraction of a step.
    void BeforeStep();
    void AfterSteps(float alpha);

    // Local-to-world as drawn: a tracked transform (and whatever hangs from it) between
    // its last two steps. One written since the last step (moved outside the steps, or
    // just placed) and one that jumped further than a body can move in a step are drawn
    // where they are.
    glm::mat4 RenderMatrix(const Transform& transform) const;
    // Position and rotation of the drawn pose, for a camera.
    void RenderPose(const Transform& transform, glm::vec3& position, glm::quat& rotation) const;

    float Alpha() const { return _alpha; }
    size_t TrackedCount() const { return _tracked.size(); }

    // A body further than this from its last step was placed, not moved.
    static constexpr float kTeleportDistance = 4.0f;

    static void ResetInstance();

private:
    struct State {
        Transform* transform = nullptr;
        glm::vec3 previousPosition{0.0f};
        glm::quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
        uint64_t versionAfterStep = 0;
        bool hasPrevious = false;
    };

    glm::mat4 RenderLocal(const Transform& transform) const;

    std::vector<State> _tracked;
    float _alpha = 1.0f;
};

} // namespace eng
