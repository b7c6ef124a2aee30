/*
 * Forwards start-up to the engine's parts: one function has them register their component types,
 * the other hooks the per-frame systems into the given loop.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"

namespace eng {

void RegisterEngineComponents() {
    AudioSource::RegisterType();
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterParticleComponents();
    RegisterPhysicsComponents();
}

void InstallEngineSystems(FrameLoop& loop) {
    // Keep these calls in the frame order the header promises.
    PhysicsWorld::Install(loop);
    Animator::Install(loop);
    ParticleSystem::Install(loop);
}

} // namespace eng
