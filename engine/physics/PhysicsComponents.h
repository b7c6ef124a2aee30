#pragma once
// Registers Rigidbody, BoxCollider and HingeJoint with the component registry.
namespace eng {

void RegisterPhysicsComponents();

} // namespace eng
