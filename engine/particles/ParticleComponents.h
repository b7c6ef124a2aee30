#pragma once
namespace eng {

// "ParticleSystem".
void RegisterParticleComponents();

} // namespace eng
