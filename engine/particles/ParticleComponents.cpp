/*
 * Makes the particle component known by forwarding to its own registration.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/particles/ParticleSystem.h"

namespace eng {

void RegisterParticleComponents() { ParticleSystem::RegisterType(); }

} // namespace eng
