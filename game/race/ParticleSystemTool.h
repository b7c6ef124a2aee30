#pragma once
// How long an effect runs, and whether it has finished, over every particle system in it.
namespace eng {
class GameObject;
}

class ParticleSystemTool {
public:
    // -1 when any emitting system loops; 0 when none emits.
    static float GetParticleSystemTime(const eng::GameObject* obj);
    static bool CheckParticleIsStop(const eng::GameObject* obj);
};
