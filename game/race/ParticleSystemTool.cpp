/*
 * Walks the particle systems found under an object to work out an effect's total running time or
 * to test whether it has ended. Systems with emission disabled are ignored by both.
 */
#include "game/race/ParticleSystemTool.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

float ParticleSystemTool::GetParticleSystemTime(const eng::GameObject* obj) {
    if (!obj) return 0.0f;
    float longest = 0.0f;
    for (auto* ps : obj->GetComponentsInChildren<eng::ParticleSystem>(true)) {
        if (!ps->EmissionEnabled()) continue;
        // One loop settles the answer, whatever the other systems last.
        if (ps->Loop()) return -1.0f;
        // Without a steady rate only the burst particles' lifetime counts.
        const float run = ps->RateOverTime() <= 0.0f ? ps->StartLifetime()
                                                     : std::max(ps->Duration(), ps->StartLifetime());
        // With delay 0.5, duration 5 and lifetime 2, a steady rate gives 5.5, a zero rate 2.5.
        longest = std::max(longest, ps->StartDelay() + run);
    }
    return longest;
}

bool ParticleSystemTool::CheckParticleIsStop(const eng::GameObject* obj) {
    if (!obj) return true;
    for (auto* ps : obj->GetComponentsInChildren<eng::ParticleSystem>(true))
        if (ps->EmissionEnabled() && !ps->IsStopped()) return false;
    return true;
}
