/*
 * Ties field names to setters, so that components filled from data pass through the same checks as
 * those set from code. Values therefore get clamped, refused or marked for rebuild in one place,
 * the component itself.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Main();
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", [](Rigidbody& r, float v) { r.SetMass(v); })
        .Field("useGravity", [](Rigidbody& r, bool v) { r.SetUseGravity(v); })
        .Field("isKinematic", [](Rigidbody& r, bool v) { r.SetKinematic(v); })
        .Field("constraints", [](Rigidbody& r, int v) { r.SetConstraints(static_cast<unsigned>(v)); })
        .Field("drag", [](Rigidbody& r, float v) { r.SetDrag(v); })
        .Field("angularDrag", [](Rigidbody& r, float v) { r.SetAngularDrag(v); })
        .Field("sleepDelay", [](Rigidbody& r, float v) { r.SetSleepDelay(v); });
    // Negative sizes become positive here, and an empty material path selects the default surface.
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", [](BoxCollider& c, glm::vec3 v) { c.SetCenter(v); })
        .Field("size", [](BoxCollider& c, glm::vec3 v) { c.SetSize(v); })
        .Field("isTrigger", [](BoxCollider& c, bool v) { c.SetTrigger(v); })
        .Field("material", [](BoxCollider& c, ResourcePath<PhysicsMaterial> v) { c.SetMaterialPath(v); });
    // A zero axis is refused by the setter, so a new joint keeps its default x axis. A null
    // connected body hinges the object to the world.
    registry.Register<HingeJoint>("HingeJoint")
        .Field("connectedBody", [](HingeJoint& j, Handle<Rigidbody> v) { j.SetConnectedBody(v.Get()); })
        .Field("anchor", [](HingeJoint& j, glm::vec3 v) { j.SetAnchor(v); })
        .Field("axis", [](HingeJoint& j, glm::vec3 v) { j.SetAxis(v); });
}

} // namespace eng
