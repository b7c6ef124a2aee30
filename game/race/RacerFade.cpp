/*
 * Fades opponents that stand between the camera and the player's racer. Each frame Update tests
 * every opponent with Hides, moves its stored opacity a step towards the target and lets Apply
 * write it to the materials. The opacity is kept per opponent together with the vehicle it belongs
 * to, so a replaced vehicle starts opaque.
 */
#include "game/race/RacerFade.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/race/GameControl.h"
#include "game/vehicles/PlayerControl.h"

bool RacerFade::Hides(const glm::vec3& camera, const glm::vec3& racer, const glm::vec3& target) {
    const glm::vec3 line = target - camera;
    const float length2 = glm::dot(line, line);
    // Camera and target nearly coincide; dividing by this length would give no usable t.
    if (length2 < 1e-6f) return false;
    const float t = glm::dot(racer - camera, line) / length2;
    // Only what stands between; a racer level with the player's is beside it.
    if (t <= 0.0f || t >= 0.92f) return false;
    return glm::length(racer - (camera + line * t)) < HIDING_DISTANCE;
}

float RacerFade::Alpha(PlayerControlType ctrlType) const {
    auto it = _racers.find(ctrlType);
    return it == _racers.end() || !it->second.racer.Get() ? 1.0f : it->second.alpha;
}

void RacerFade::Update(const GameControl& control, const eng::Camera& camera, float deltaTime) {
    const PlayerControl* player = control.GetPlayer(PlayerControlType::Normal);
    const glm::vec3 eye = camera.GetTransform().Position();
    const glm::vec3 up(0.0f, BODY_HEIGHT, 0.0f);
    for (auto ctrl : {PlayerControlType::Ai_1, PlayerControlType::Ai_2, PlayerControlType::Ai_3}) {
        PlayerControl* racer = control.GetPlayer(ctrl);
        Faded& faded = _racers[ctrl];
        // A new vehicle (a shape change, a new race) is drawn as made.
        if (faded.racer.Get() != racer) faded = {racer, 1.0f};
        // Skipped only after the entry was reset, so no opacity outlives its vehicle.
        if (!racer) continue;
        const bool hides = player && Hides(eye, racer->GetTransform().Position() + up,
                                           player->GetTransform().Position() + up);
        const float target = hides ? SEE_THROUGH_ALPHA : 1.0f;
        const float step = FADE_PER_SECOND * std::max(deltaTime, 0.0f);
        // The clamp lands exactly on the target: 0.35 less a step of 0.08 gives 0.3, not 0.27. The
        // equality test below relies on that to leave settled racers alone.
        const float alpha = faded.alpha < target ? std::min(target, faded.alpha + step)
                                                 : std::max(target, faded.alpha - step);
        if (alpha == faded.alpha) continue;
        faded.alpha = alpha;
        Apply(*racer, alpha);
    }
}

void RacerFade::Apply(PlayerControl& racer, float alpha) {
    for (auto* renderer : racer.GetGameObject()->GetComponentsInChildren<eng::MeshRenderer>()) {
        const auto shared = renderer->SharedMaterial();
        if (!shared || !shared->HasProperty("_Color")) continue;
        // Opaque again: back to the shared material, as the template drew it.
        if (alpha >= 1.0f) {
            if (renderer->HasOwnMaterial()) renderer->SetSharedMaterial(shared);
            continue;
        }
        // Scaled from the shared colour each time, so repeated frames do not multiply up.
        glm::vec4 color = shared->GetColor("_Color");
        color.a *= alpha;
        if (eng::Material* own = renderer->GetMaterial()) own->SetColor("_Color", color);
    }
}
