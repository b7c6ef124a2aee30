#pragma once
// Opponents between the camera and the player's racer fade to see-through instead of hiding
// it. Drawing only: each faded part draws with its own copy of its material, and nothing of
// the race reads it.
#include <map>

#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "game/progress/GameTypes.h"

namespace eng {
class Camera;
}
class GameControl;
class PlayerControl;

class RacerFade {
public:
    static constexpr float SEE_THROUGH_ALPHA = 0.3f;
    static constexpr float FADE_PER_SECOND = 5.0f;
    // How close to the line from the camera to the player's racer an opponent hides it.
    static constexpr float HIDING_DISTANCE = 1.2f;
    // Where a racer's body is, over its origin at the bottom of its collider.
    static constexpr float BODY_HEIGHT = 0.8f;

    // Every frame, with the frame's unscaled step.
    void Update(const GameControl& control, const eng::Camera& camera, float deltaTime);
    // Whether something at `racer` hides `target` from a camera at `camera`.
    static bool Hides(const glm::vec3& camera, const glm::vec3& racer, const glm::vec3& target);
    // The opacity now given to that racer; 1 when it is drawn as made.
    float Alpha(PlayerControlType ctrlType) const;

private:
    struct Faded {
        eng::Handle<PlayerControl> racer;
        float alpha = 1.0f;
    };
    static void Apply(PlayerControl& racer, float alpha);

    std::map<PlayerControlType, Faded> _racers;
};
